// The terminal view: keeps a copy of what the terminal shows and turns the difference to
// the screen buffer into as few bytes as it can (cursor moves, colours, glyphs).
#include "core/terminal_view.h"

#include <algorithm>
#include <cstdlib>

#include "core/escape_codes.h"
#include "core/cp437.h"

namespace platform {

namespace {

constexpr std::uint8_t kBlank = ' ';

// Console colour order (bit 0 blue, bit 2 red) to the terminal's (bit 0 red, bit 2 blue).
int terminal_colour(int console_colour) {
    return (console_colour & 0x0A) | ((console_colour & 1) << 2) | ((console_colour & 4) >> 2);
}

// A solid console cursor (more than half the cell) shows as a block.
bool is_block(int cursor_size) { return cursor_size > 50; }

}  // namespace

TerminalView::TerminalView(int term_cols, int term_rows, ViewStyle style)
    : term_cols_(std::max(term_cols, 1)), term_rows_(std::max(term_rows, 1)), style_(style) {
    shadow_.assign(static_cast<std::size_t>(term_cols_) * static_cast<std::size_t>(term_rows_),
                   Shown{});
    for (int code = 0; code < 256; ++code) {
        auto c = static_cast<std::uint8_t>(code);
        if (style_.utf8) {
            char bytes[4];
            std::size_t n = cp437_to_utf8(c, bytes);
            glyph_[code].assign(bytes, n);
        } else {
            glyph_[code].assign(1, cp437_to_ascii(c));
        }
        canonical_[code] = c;
    }
    // Codes that look the same are the same to the copy, so they are never repainted
    // over each other.
    for (int code = 0; code < 256; ++code)
        for (int earlier = 0; earlier < code; ++earlier)
            if (glyph_[earlier] == glyph_[code]) {
                canonical_[code] = canonical_[earlier];
                break;
            }
    // The blank is canonically the space, whichever code comes first.
    for (int code = 0; code < 256; ++code)
        if (glyph_[code] == glyph_[kBlank]) canonical_[code] = kBlank;
}

void TerminalView::enter(std::string &out) { out += esc::kAutowrapOff; }

void TerminalView::start_over_screen(int col, int row) {
    for (Shown &s : shadow_) s.known = false;
    cur_x_ = std::clamp(col, 0, term_cols_ - 1);
    cur_y_ = std::clamp(row, 0, term_rows_ - 1);
    pen_ = -1;
    repaint_ = false;
}

void TerminalView::repaint() { repaint_ = true; }

void TerminalView::resize(int term_cols, int term_rows) {
    term_cols_ = std::max(term_cols, 1);
    term_rows_ = std::max(term_rows, 1);
    shadow_.assign(static_cast<std::size_t>(term_cols_) * static_cast<std::size_t>(term_rows_),
                   Shown{});
    cur_x_ = cur_y_ = -1;
    repaint_ = true;
}

std::string TerminalView::move_bytes(int x, int y) const {
    std::string best;
    esc::cursor_to(best, x, y);
    if (cur_x_ < 0 || cur_y_ < 0) return best;
    std::string rel;
    if (y != cur_y_) esc::cursor_relative(rel, std::abs(y - cur_y_), y < cur_y_ ? esc::kUp : esc::kDown);
    if (x == 0 && y == cur_y_ + 1) {
        // A line end: the cursor is above the last row, so nothing scrolls.
        rel.clear();
        rel += esc::kCarriageReturn;
        rel += esc::kLineFeed;
    } else if (x == 0 && cur_x_ != 0) {
        rel += esc::kCarriageReturn;
    } else if (x == cur_x_ - 1) {
        rel += esc::kBackspace;
    } else if (x > cur_x_) {
        esc::cursor_relative(rel, x - cur_x_, esc::kRight);
    } else if (x < cur_x_) {
        esc::cursor_relative(rel, cur_x_ - x, esc::kLeft);
    }
    return rel.size() < best.size() ? rel : best;
}

void TerminalView::move_to(std::string &out, int x, int y) {
    if (x == cur_x_ && y == cur_y_) return;
    out += move_bytes(x, y);
    cur_x_ = x;
    cur_y_ = y;
}

void TerminalView::set_pen(std::string &out, std::uint8_t attr) {
    if (!style_.colour || pen_ == attr) return;
    if (attr == kDefaultAttribute) {
        out += esc::kResetAttributes;
    } else {
        esc::colours(out, terminal_colour(attr & 15), terminal_colour(attr >> 4));
    }
    pen_ = attr;
}

void TerminalView::clear_screen(std::string &out) {
    // Erasing uses the current background, so the colours go back to default first.
    if (style_.colour) out += esc::kResetAttributes;
    out += esc::kHome;
    out += esc::kEraseScreen;
    for (Shown &s : shadow_) s = Shown{kBlank, static_cast<std::uint8_t>(kDefaultAttribute), true};
    pen_ = style_.colour ? kDefaultAttribute : -1;
    cur_x_ = cur_y_ = 0;
}

// Moves the copy of the top vis_rows rows by n rows (up when n > 0); the rows it uncovers
// are blank, as the terminal makes them.
void TerminalView::shift_shadow(int n, int vis_rows) {
    auto row = [&](int y) {
        return shadow_.begin() + static_cast<std::ptrdiff_t>(y) * term_cols_;
    };
    const Shown blank{kBlank, static_cast<std::uint8_t>(kDefaultAttribute), true};
    if (n > 0) {
        n = std::min(n, vis_rows);
        std::copy(row(n), row(vis_rows), row(0));
        std::fill(row(vis_rows - n), row(vis_rows), blank);
    } else if (n < 0) {
        n = std::min(-n, vis_rows);
        std::copy_backward(row(0), row(vis_rows - n), row(vis_rows));
        std::fill(row(0), row(n), blank);
    }
}

// Line feeds on the bottom row of the view's rows, as a terminal scrolls text: what scrolls
// away stays in the terminal's own scrollback.
void TerminalView::scroll_up(std::string &out, int n, int vis_rows) {
    n = std::min(n, vis_rows);
    set_pen(out, kDefaultAttribute);  // new rows take the current background
    bool region = vis_rows < term_rows_;
    if (region) {
        esc::scroll_region(out, 0, vis_rows - 1);
        cur_x_ = cur_y_ = 0;
    }
    move_to(out, 0, vis_rows - 1);
    out.append(static_cast<std::size_t>(n), esc::kLineFeed);
    if (region) {
        out += esc::kResetScrollRegion;
        cur_x_ = cur_y_ = 0;
    }
    shift_shadow(n, vis_rows);
}

void TerminalView::scroll_down(std::string &out, int n, int vis_rows) {
    n = std::min(n, vis_rows);
    set_pen(out, kDefaultAttribute);
    bool region = vis_rows < term_rows_;
    if (region) {
        esc::scroll_region(out, 0, vis_rows - 1);
        cur_x_ = cur_y_ = 0;
    }
    move_to(out, 0, 0);
    for (int i = 0; i < n; ++i) out += esc::kReverseIndex;
    if (region) {
        out += esc::kResetScrollRegion;
        cur_x_ = cur_y_ = 0;
    }
    shift_shadow(-n, vis_rows);
}

void TerminalView::frame(ScreenBuffer &model, std::string &out) { paint(model, out, false); }

void TerminalView::final_frame(ScreenBuffer &model, std::string &out) { paint(model, out, true); }

void TerminalView::paint(ScreenBuffer &model, std::string &out, bool bring_output_into_view) {
    if (model.cols() != model_cols_ || model.rows() != model_rows_) {
        model_cols_ = model.cols();
        model_rows_ = model.rows();
        if (top_ != 0) repaint_ = true;
        top_ = 0;
    }
    const int vis_rows = std::min(term_rows_, model.rows());
    const int vis_cols = std::min(term_cols_, model.cols());
    std::string body;
    int jumps = 0;  // places the cursor visibly jumps to while painting

    // On a terminal shorter than the buffer the view follows the cursor (or, at the end,
    // the program's output), moving as little as it can.
    int want = top_;
    int focus = model.cursor_y();
    if (bring_output_into_view) focus = std::min(model.row_below_output() - 1, model.rows() - 1);
    if (focus >= 0) {
        if (focus < want) want = focus;
        if (focus >= want + vis_rows) want = focus - vis_rows + 1;
    }
    want = std::clamp(want, 0, model.rows() - vis_rows);

    int scrolls = model.take_scrolls();
    if (repaint_) {
        clear_screen(body);
        repaint_ = false;
        scrolls = 0;
        top_ = want;  // everything is painted afresh: nothing to scroll
        ++jumps;
    }
    if (scrolls > 0) {
        scroll_up(body, scrolls, vis_rows);
        ++jumps;
    }
    if (want > top_) {
        scroll_up(body, want - top_, vis_rows);
        ++jumps;
    } else if (want < top_) {
        scroll_down(body, top_ - want, vis_rows);
        ++jumps;
    }
    top_ = want;

    for (int y = 0; y < vis_rows; ++y) {
        const int my = y + top_;
        for (int x = 0; x < vis_cols; ++x) {
            const Cell &c = model.at(x, my);
            const std::uint8_t glyph = c.touched ? canonical_[c.ch] : kBlank;
            const std::uint8_t attr =
                c.touched ? display_attr(c.attr) : static_cast<std::uint8_t>(kDefaultAttribute);
            Shown &s = shown(x, y);
            bool differs = !s.known || s.glyph != glyph || s.attr != attr;
            // A cell never written keeps whatever the terminal showed there.
            if (!differs || (!c.touched && !s.known)) continue;

            // Rewriting a short gap of unchanged cells in the current colours can be
            // cheaper than a cursor move.
            bool gap_written = false;
            if (cur_y_ == y && cur_x_ >= 0 && cur_x_ < x) {
                std::string move = move_bytes(x, y);
                std::string gap;
                bool usable = true;
                for (int gx = cur_x_; gx < x && usable; ++gx) {
                    const Shown &g = shown(gx, y);
                    usable = g.known && (!style_.colour || g.attr == pen_);
                    if (usable) gap += glyph_[g.glyph];
                    usable = usable && gap.size() <= move.size();
                }
                if (usable) {
                    body += gap;
                    cur_x_ = x;
                    gap_written = true;
                }
            }
            if (!gap_written && (x != cur_x_ || y != cur_y_)) {
                move_to(body, x, y);
                ++jumps;
            }
            set_pen(body, attr);
            body += glyph_[glyph];
            s = Shown{glyph, attr, true};
            // On the last column the terminal's cursor stays put: autowrap is off.
            cur_x_ = std::min(x + 1, term_cols_ - 1);
        }
    }

    const bool want_visible = model.cursor_visible();
    const bool hide = cursor_shown_ && jumps > 1;
    if (hide) {
        out += esc::kHideCursor;
        cursor_shown_ = false;
    }
    out += body;
    int cy = model.cursor_y() - top_;
    if (cy >= 0 && cy < vis_rows) move_to(out, std::min(model.cursor_x(), vis_cols - 1), cy);
    if (model.take_bells() > 0) out += esc::kBell;
    if (want_visible && !cursor_shown_) {
        out += esc::kShowCursor;
        cursor_shown_ = true;
    } else if (!want_visible && cursor_shown_) {
        out += esc::kHideCursor;
        cursor_shown_ = false;
    }
    const bool block = is_block(model.cursor_size());
    if (block != block_shape_) {
        out += block ? esc::kCursorShapeBlock : esc::kCursorShapeDefault;
        block_shape_ = block;
        shape_changed_ = true;
    }
}

int TerminalView::prompt_row(const ScreenBuffer &model) const {
    return std::max(model.row_below_output() - top_, 0);
}

void TerminalView::hand_back(const ScreenBuffer &model, std::string &out) {
    set_pen(out, kDefaultAttribute);
    int row = prompt_row(model);
    if (row >= term_rows_) {
        move_to(out, 0, term_rows_ - 1);
        out += esc::kLineFeed;
    } else {
        move_to(out, 0, row);
    }
    if (!cursor_shown_) out += esc::kShowCursor;
    out += esc::kAutowrapOn;
    if (shape_changed_) out += esc::kCursorShapeDefault;
    // What the terminal is left with: the next frame (after coming back) starts afresh.
    cursor_shown_ = true;
    block_shape_ = false;
    shape_changed_ = false;
    pen_ = -1;
    cur_x_ = cur_y_ = -1;
}

void TerminalView::emergency_hand_back(const ScreenBuffer &model, std::string &out) const {
    out += esc::kCancel;
    if (style_.colour) out += esc::kResetAttributes;
    out += esc::kResetScrollRegion;
    int row = prompt_row(model);
    if (row >= term_rows_) {
        esc::cursor_to(out, 0, term_rows_ - 1);
        out += esc::kLineFeed;
    } else {
        esc::cursor_to(out, 0, row);
    }
    out += esc::kShowCursor;
    out += esc::kAutowrapOn;
    if (shape_changed_) out += esc::kCursorShapeDefault;
}

}  // namespace platform
