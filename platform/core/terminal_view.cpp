// The terminal view: keeps a copy of what the terminal shows and turns the difference to
// the screen buffer into as few bytes as it can (cursor moves, colours, glyphs); feeds the
// terminal's scrollback with the rows that scroll off; names the size needed when a small
// window hides output.
#include "core/terminal_view.h"

#include <algorithm>
#include <cstdlib>

#include "core/cp437.h"
#include "core/escape_codes.h"
#include "core/prompt_row.h"

namespace platform {

namespace {

constexpr std::uint8_t kBlank = ' ';

// Fewer cells than this at the end of a row are cheaper written than erased.
constexpr int kEraseAtLeast = 4;

// A solid console cursor (more than half the cell) shows as a block.
bool is_block(int cursor_size) { return cursor_size > 50; }

}  // namespace

TerminalView::TerminalView(int term_cols, int term_rows, ViewStyle style)
    : term_cols_(std::max(term_cols, 1)),
      term_rows_(std::max(term_rows, 1)),
      style_(style) {
    shadow_.assign(static_cast<std::size_t>(term_cols_) * static_cast<std::size_t>(term_rows_),
                   Shown{});
    for (int code = 0; code < 256; ++code) {
        auto c = static_cast<std::uint8_t>(code);
        Glyph &g = glyph_[code];
        if (style_.utf8) {
            g.length = static_cast<std::uint8_t>(cp437_to_utf8(c, g.bytes));
        } else {
            g.bytes[0] = cp437_to_ascii(c);
            g.length = 1;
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
    // The terminal's rows are the buffer's from the top: what scrolls off next follows
    // the shell's lines in the scrollback.
    shown_top_ = base_ + static_cast<std::uint64_t>(top_);
    pushed_ = std::max(pushed_, shown_top_);
    in_order_ = true;
}

void TerminalView::repaint() {
    repaint_ = true;
    for (Shown &s : shadow_) s.known = false;
    cur_x_ = cur_y_ = -1;
    pen_ = -1;
    in_order_ = false;
}

void TerminalView::resize(int term_cols, int term_rows) {
    term_cols_ = std::max(term_cols, 1);
    term_rows_ = std::max(term_rows, 1);
    shadow_.assign(static_cast<std::size_t>(term_cols_) * static_cast<std::size_t>(term_rows_),
                   Shown{});
    shadow_top_ = 0;
    repaint();
    notice_shown_ = false;
    was_out_of_view_ = false;  // a new size: tell again what it hides
}

void TerminalView::key_arrived() { notice_until_ = -1; }

long TerminalView::notice_due_in_ms(long now_ms) const {
    if (!notice_shown_) return -1;
    if (notice_until_ < 0) return 0;
    return std::max(0L, notice_until_ - now_ms);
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

void TerminalView::pen_bytes(std::string &out, std::uint16_t pen) const {
    if (pen == kNoticePen) {
        out += esc::kNoticeStyle;
    } else if (!style_.colour || pen == kDefaultAttribute) {
        out += esc::kResetAttributes;
    } else {
        esc::colours(out, esc::swap_colour_order(pen & 15), esc::swap_colour_order(pen >> 4));
    }
}

void TerminalView::set_pen(std::string &out, std::uint16_t pen) {
    if (pen_ == pen) return;
    // Colours leave other attributes on (the notice's reverse video, or what the shell left
    // when the pen is not known): they go first.
    if ((pen_ < 0 || pen_ == kNoticePen) && pen != kDefaultAttribute && pen != kNoticePen)
        out += esc::kResetAttributes;
    pen_bytes(out, pen);
    pen_ = pen;
}

// The cells of a buffer row as the terminal's row should show them, from the view's left
// column on; columns past the buffer are blank.
void TerminalView::want_row(const Cell *cells, std::vector<Want> &row) const {
    row.resize(static_cast<std::size_t>(term_cols_));
    Want *w = row.data();
    const Cell *c = cells + left_;
    for (int x = 0; x < vis_cols_; ++x, ++w, ++c) {
        if (c->touched) {
            *w = Want{canonical_[c->ch], display_pen(c->attr), false};
        } else {
            // A repaint shows it blank: what was there is not known.
            *w = Want{kBlank, kDefaultAttribute, !repaint_};
        }
    }
    for (int x = vis_cols_; x < term_cols_; ++x, ++w) *w = Want{kBlank, kDefaultAttribute, false};
}

std::string TerminalView::notice_text() const {
    const std::string need = std::to_string(model_cols_) + " x " + std::to_string(model_rows_);
    const std::string have = std::to_string(term_cols_) + " x " + std::to_string(term_rows_);
    std::string text = " Needs a window of " + need + ", this one is " + have + " ";
    if (text.size() > static_cast<std::size_t>(term_cols_))
        text = " Needs " + need + ", window is " + have + " ";
    if (text.size() > static_cast<std::size_t>(term_cols_))
        text.resize(static_cast<std::size_t>(term_cols_));
    return text;
}

void TerminalView::want_notice(std::vector<Want> &row) const {
    const std::string text = notice_text();
    for (std::size_t i = 0; i < text.size(); ++i)
        row[i] = Want{canonical_[static_cast<std::uint8_t>(text[i])], kNoticePen, false};
}

// Brings the terminal's row y to what `row` wants, sending only the cells that differ.
void TerminalView::paint_row(std::string &out, int y, const std::vector<Want> &row) {
    // From here on the row is blank in the terminal's own colours: one erase does.
    int blank_from = term_cols_;
    while (blank_from > 0) {
        const Want &w = row[static_cast<std::size_t>(blank_from - 1)];
        if (w.keep || w.glyph != kBlank || w.pen != kDefaultAttribute) break;
        --blank_from;
    }
    Shown *shown_row = &shown(0, y);  // a row of the ring is contiguous
    for (int x = 0; x < term_cols_; ++x) {
        const Want &w = row[static_cast<std::size_t>(x)];
        Shown &s = shown_row[x];
        if (s.known ? (s.glyph == w.glyph && s.pen == w.pen) : w.keep) continue;

        if (x >= blank_from && term_cols_ - x >= kEraseAtLeast) {
            if (x != cur_x_ || y != cur_y_) ++jumps_;
            move_to(out, x, y);
            set_pen(out, kDefaultAttribute);  // erased cells take the pen's colours
            out += esc::kEraseToLineEnd;
            std::fill(shown_row + x, shown_row + term_cols_, Shown{kBlank, kDefaultAttribute, true});
            return;
        }

        // Rewriting a short gap of unchanged cells in the current pen can be cheaper than
        // a cursor move.
        bool gap_written = false;
        if (cur_y_ == y && cur_x_ >= 0 && cur_x_ < x) {
            std::string move = move_bytes(x, y);
            std::string gap;
            bool usable = true;
            for (int gx = cur_x_; gx < x && usable; ++gx) {
                const Shown &g = shown_row[gx];
                usable = g.known && g.pen == pen_;
                if (usable) append_glyph(gap, g.glyph);
                usable = usable && gap.size() <= move.size();
            }
            if (usable) {
                out += gap;
                cur_x_ = x;
                gap_written = true;
            }
        }
        if (!gap_written && (x != cur_x_ || y != cur_y_)) {
            move_to(out, x, y);
            ++jumps_;
        }
        set_pen(out, w.pen);
        append_glyph(out, w.glyph);
        s = Shown{w.glyph, w.pen, true};
        // On the last column the terminal's cursor stays put: autowrap is off.
        cur_x_ = std::min(x + 1, term_cols_ - 1);
    }
}

// A line feed on the terminal's last row: everything moves up one row and the top row
// goes to the terminal's scrollback.
void TerminalView::line_feed_at_bottom(std::string &out) {
    set_pen(out, kDefaultAttribute);  // the new row takes the pen's colours
    if (cur_y_ != term_rows_ - 1) ++jumps_;
    move_to(out, 0, term_rows_ - 1);
    out += esc::kLineFeed;
    Shown *top = &shown(0, 0);
    std::fill(top, top + term_cols_, Shown{kBlank, kDefaultAttribute, true});  // the new bottom row
    shadow_top_ = shadow_top_ + 1 < term_rows_ ? shadow_top_ + 1 : 0;
    cur_x_ = 0;  // also where a terminal that adds a carriage return leaves it
}

const Cell *TerminalView::tape_row(const ScreenBuffer &model, std::uint64_t base,
                                   std::uint64_t row) const {
    if (row >= base) {
        const std::uint64_t y = row - base;
        return y < static_cast<std::uint64_t>(model.rows()) ? &model.at(0, static_cast<int>(y))
                                                             : nullptr;
    }
    // The tape counts scrolls from the buffer's start, as the buffer numbers its rows.
    return model.scrolled_row(static_cast<unsigned>(row));
}

// Sends tape rows from pushed_ up to (not including) `upto` to the terminal's scrollback:
// each one is made the terminal's top row, then a line feed on the last row pushes it out.
// While the terminal shows the tape in order that costs only the line feed, and the row
// coming up from below is painted on the way, as a stream of lines would write it.
void TerminalView::push_rows(const ScreenBuffer &model, std::string &out, std::uint64_t base,
                             std::uint64_t upto) {
    // Rows painted on the way up in this call are up to date: the buffer does not change
    // while a frame is made.
    std::uint64_t fresh_from = upto, fresh_end = upto;
    for (std::uint64_t r = pushed_; r < upto; ++r) {
        const Cell *cells = tape_row(model, base, r);
        if (!cells) continue;  // scrolled off too long ago to be kept
        if (shown_top_ != r) in_order_ = false;
        if (!in_order_ || r < fresh_from || r >= fresh_end) {
            want_row(cells, want_);
            paint_row(out, 0, want_);
        }
        line_feed_at_bottom(out);
        if (!in_order_) continue;
        ++shown_top_;
        const std::uint64_t coming = shown_top_ + static_cast<std::uint64_t>(vis_rows_ - 1);
        if (coming < upto) {
            if (const Cell *next = tape_row(model, base, coming)) {
                want_row(next, want_);
                paint_row(out, vis_rows_ - 1, want_);
                if (fresh_from == upto) fresh_from = coming;
                fresh_end = coming + 1;
            }
        }
    }
    pushed_ = std::max(pushed_, upto);
}

// True when a cell showing output is neither on the terminal nor in its scrollback.
bool TerminalView::out_of_view(const ScreenBuffer &model, std::uint64_t base, int top,
                               int left) const {
    for (int y = 0; y < model.rows(); ++y) {
        const bool row_shown = y >= top && y < top + vis_rows_;
        if (!row_shown && base + static_cast<std::uint64_t>(y) < pushed_) continue;
        for (int x = 0; x < model.cols(); ++x) {
            if (row_shown && x >= left && x < left + vis_cols_) continue;
            if (shows_output(model.at(x, y))) return true;
        }
    }
    return false;
}

void TerminalView::frame(const ScreenBuffer &model, std::string &out, long now_ms) {
    paint(model, out, now_ms, false);
}

void TerminalView::final_frame(const ScreenBuffer &model, std::string &out) {
    paint(model, out, 0, true);
}

void TerminalView::paint(const ScreenBuffer &model, std::string &out, long now_ms, bool final) {
    const int rows = model.rows(), cols = model.cols();
    model_cols_ = cols;
    model_rows_ = rows;
    vis_rows_ = std::min(term_rows_, rows);
    vis_cols_ = std::min(term_cols_, cols);
    const unsigned scrolled = model.scroll_count() - scrolls_seen_;
    scrolls_seen_ = model.scroll_count();
    const std::uint64_t base = base_ + scrolled;

    // On a terminal smaller than the buffer the view follows the cursor (at the end, the
    // program's output and the prompt's column): up and down as little as it can, sideways
    // as far left as the cursor allows, so lines are seen from their start when they can be.
    int focus_y = model.cursor_y();
    int focus_x = std::min(model.cursor_x(), cols - 1);
    if (final) {
        const int below = row_below_output(model);
        if (below > 0) focus_y = std::min(below - 1, rows - 1);
        focus_x = 0;
    }
    int top = top_;
    if (focus_y < top) top = focus_y;
    if (focus_y >= top + vis_rows_) top = focus_y - vis_rows_ + 1;
    top = std::clamp(top, 0, rows - vis_rows_);
    const int left = std::clamp(focus_x - vis_cols_ + 1, 0, cols - vis_cols_);

    // Rows that left the buffer go to the scrollback. Rows above the new view follow them
    // there as a terminal would move them (the buffer scrolled, the rows hold what the
    // terminal showed before the program, or the program ends); otherwise the view moves
    // by painting in place, and they stay in the buffer until they scroll off.
    std::uint64_t upto = base;
    const std::uint64_t view_top = base + static_cast<std::uint64_t>(top);
    if (view_top > upto) {
        bool follow = final || (!repaint_ && scrolled > 0);
        if (!follow && !repaint_) {
            // The buffer's rows between what is in the scrollback and the new view.
            const int first = static_cast<int>(std::min(std::max(pushed_, base) - base, view_top - base));
            follow = true;
            for (int y = first; y < top && follow; ++y)
                for (int x = 0; x < cols && follow; ++x) follow = !model.at(x, y).touched;
        }
        if (follow) upto = view_top;
    }

    jumps_ = 0;
    std::string body;
    left_ = left;
    if (pushed_ < upto) push_rows(model, body, base, upto);
    base_ = base;
    top_ = top;

    bool notice = false;
    if (!final && (term_cols_ < cols || term_rows_ < rows)) {
        const bool hidden = out_of_view(model, base, top, left);
        if (hidden && !was_out_of_view_) notice_until_ = now_ms + kNoticeMs;
        was_out_of_view_ = hidden;
        notice = hidden && notice_until_ >= 0 && now_ms < notice_until_;
    } else if (!final) {
        was_out_of_view_ = false;
    }

    for (int y = 0; y < term_rows_; ++y) {
        if (y < vis_rows_) {
            want_row(&model.at(0, top + y), want_);
        } else {
            want_.assign(static_cast<std::size_t>(term_cols_), Want{kBlank, kDefaultAttribute, false});
        }
        if (notice && y == term_rows_ - 1) want_notice(want_);
        paint_row(body, y, want_);
    }
    notice_shown_ = notice;
    shown_top_ = view_top;
    in_order_ = true;
    repaint_ = false;

    const bool want_visible = model.cursor_visible();
    if (cursor_shown_ && jumps_ > 1) {
        out += esc::kHideCursor;
        cursor_shown_ = false;
    }
    out += body;
    const int cy = model.cursor_y() - top_;
    const int cx = std::min(model.cursor_x(), cols - 1) - left_;
    if (cy >= 0 && cy < vis_rows_ && cx >= 0 && cx < vis_cols_) move_to(out, cx, cy);
    if (model.bell_count() != bells_seen_) {
        out += esc::kBell;  // however many rang since the last frame
        bells_seen_ = model.bell_count();
    }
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

void TerminalView::hand_back(const ScreenBuffer &model, std::string &out) {
    set_pen(out, kDefaultAttribute);
    const int row = std::max(row_below_output(model) - top_, 0);
    if (row >= term_rows_) {
        // The top row leaves for the scrollback: the tape's next row when it is in order.
        if (in_order_ && shown_top_ == pushed_) ++pushed_;
        ++shown_top_;
        line_feed_at_bottom(out);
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
    // The modes first: should the bytes ever be cut short, the terminal is usable.
    out += esc::kCancel;
    out += esc::kResetAttributes;
    out += esc::kShowCursor;
    out += esc::kAutowrapOn;
    if (shape_changed_) out += esc::kCursorShapeDefault;
    if (notice_shown_) {
        // The program's cells under the notice, written with absolute colours.
        const int y = term_rows_ - 1, my = top_ + y;
        const int length = std::min(static_cast<int>(notice_text().size()), term_cols_);
        std::uint16_t pen = kDefaultAttribute;
        esc::cursor_to(out, 0, y);
        for (int x = 0; x < length; ++x) {
            std::uint8_t glyph = kBlank;
            std::uint16_t want = kDefaultAttribute;
            if (y < vis_rows_ && x < vis_cols_ && my < model.rows()) {
                const Cell &c = model.at(left_ + x, my);
                if (c.touched) {
                    glyph = canonical_[c.ch];
                    want = display_pen(c.attr);
                }
            }
            if (want != pen) {
                pen_bytes(out, want);
                pen = want;
            }
            append_glyph(out, glyph);
        }
        if (pen != kDefaultAttribute) out += esc::kResetAttributes;
    }
    const int row = std::max(row_below_output(model) - top_, 0);
    if (row >= term_rows_) {
        esc::cursor_to(out, 0, term_rows_ - 1);
        out += esc::kLineFeed;
    } else {
        esc::cursor_to(out, 0, row);
    }
}

}  // namespace platform
