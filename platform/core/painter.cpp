// The painter: the difference between the terminal's last picture and the wanted one, as
// cursor moves, colours and glyphs; and the bytes that hand the terminal back.
#include "core/painter.h"

#include <algorithm>
#include <cstdlib>

#include "core/escape_codes.h"

namespace platform {

namespace {

constexpr std::uint8_t kBlank = ' ';

// Fewer cells than this at the end of a row are cheaper written than erased.
constexpr int kEraseAtLeast = 4;

}  // namespace

Painter::Painter(int cols, int rows, const GlyphTable &glyphs, bool colour)
    : cols_(std::max(cols, 1)), rows_(std::max(rows, 1)), glyphs_(&glyphs), colour_(colour) {
    shadow_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), Shown{});
}

void Painter::resize(int cols, int rows) {
    cols_ = std::max(cols, 1);
    rows_ = std::max(rows, 1);
    shadow_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), Shown{});
    top_ = 0;
    forget();
}

void Painter::forget() {
    for (Shown &s : shadow_) s.known = false;
    cur_x_ = cur_y_ = -1;
    pen_ = -1;
}

void Painter::start_over(int col, int row) {
    forget();
    cur_x_ = std::clamp(col, 0, cols_ - 1);
    cur_y_ = std::clamp(row, 0, rows_ - 1);
}

void Painter::taken_back() {
    // What every hand-back leaves: a visible cursor in the default shape.
    cursor_shown_ = true;
    block_shape_ = false;
    shape_changed_ = false;
    pen_ = -1;
    cur_x_ = cur_y_ = -1;
}

std::string Painter::move_bytes(int x, int y) const {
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
    if (rel.size() < best.size()) return rel;
    return best;
}

void Painter::move_to(std::string &out, int x, int y) {
    if (x == cur_x_ && y == cur_y_) return;
    out += move_bytes(x, y);
    cur_x_ = x;
    cur_y_ = y;
}

void Painter::pen_bytes(std::string &out, std::uint16_t pen) const {
    if (pen == kNoticePen) {
        out += esc::kNoticeStyle;
    } else if (!colour_ || pen == kDefaultAttribute) {
        out += esc::kResetAttributes;
    } else {
        esc::colours(out, esc::swap_colour_order(pen & 15), esc::swap_colour_order(pen >> 4));
    }
}

void Painter::set_pen(std::string &out, std::uint16_t pen) {
    if (pen_ == pen) return;
    // Colours leave other attributes on (the notice's reverse video, or what the shell left
    // when the pen is not known): they go first.
    if ((pen_ < 0 || pen_ == kNoticePen) && pen != kDefaultAttribute && pen != kNoticePen)
        out += esc::kResetAttributes;
    pen_bytes(out, pen);
    pen_ = pen;
}

void Painter::paint_row(std::string &out, int y, const Want *row) {
    // From here on the row is blank in the terminal's own colours: one erase does.
    int blank_from = cols_;
    while (blank_from > 0) {
        const Want &w = row[blank_from - 1];
        if (w.keep || w.glyph != kBlank || w.pen != kDefaultAttribute) break;
        --blank_from;
    }
    Shown *shown = shown_row(y);  // a row of the ring is contiguous
    for (int x = 0; x < cols_; ++x) {
        const Want &w = row[x];
        Shown &s = shown[x];
        if (s.known ? (s.glyph == w.glyph && s.pen == w.pen) : w.keep) continue;

        if (x >= blank_from && cols_ - x >= kEraseAtLeast) {
            if (x != cur_x_ || y != cur_y_) ++jumps_;
            move_to(out, x, y);
            set_pen(out, kDefaultAttribute);  // erased cells take the pen's colours
            out += esc::kEraseToLineEnd;
            std::fill(shown + x, shown + cols_, Shown{kBlank, kDefaultAttribute, true});
            return;
        }

        // Rewriting a short gap of unchanged cells in the current pen can be cheaper than
        // a cursor move; either goes out as it was measured.
        bool moved = false;
        if (cur_y_ == y && cur_x_ >= 0 && cur_x_ < x) {
            const std::string move = move_bytes(x, y);
            std::string gap;
            bool usable = true;
            for (int gx = cur_x_; gx < x && usable; ++gx) {
                const Shown &g = shown[gx];
                usable = g.known && g.pen == pen_;
                if (usable) glyphs_->append(gap, g.glyph);
                usable = usable && gap.size() <= move.size();
            }
            if (!usable) ++jumps_;
            out += usable ? gap : move;
            cur_x_ = x;
            moved = true;
        }
        if (!moved && (x != cur_x_ || y != cur_y_)) {
            move_to(out, x, y);
            ++jumps_;
        }
        set_pen(out, w.pen);
        glyphs_->append(out, w.glyph);
        s = Shown{w.glyph, w.pen, true};
        // On the last column the terminal's cursor stays put: autowrap is off.
        cur_x_ = std::min(x + 1, cols_ - 1);
    }
}

void Painter::line_feed_at_bottom(std::string &out) {
    set_pen(out, kDefaultAttribute);  // the new row takes the pen's colours
    if (cur_y_ != rows_ - 1) ++jumps_;
    move_to(out, 0, rows_ - 1);
    out += esc::kLineFeed;
    Shown *top = shown_row(0);
    std::fill(top, top + cols_, Shown{kBlank, kDefaultAttribute, true});  // the new bottom row
    top_ = top_ + 1 < rows_ ? top_ + 1 : 0;
    cur_x_ = 0;  // also where a terminal that adds a carriage return leaves it
}

void Painter::emit(std::string &out, const std::string &body, int x, int y, bool bell,
                   bool visible, bool block) {
    if (cursor_shown_ && jumps_ > 1) {
        out += esc::kHideCursor;
        cursor_shown_ = false;
    }
    out += body;
    if (x >= 0 && y >= 0) move_to(out, x, y);
    if (bell) out += esc::kBell;
    if (visible != cursor_shown_) {
        out += visible ? esc::kShowCursor : esc::kHideCursor;
        cursor_shown_ = visible;
    }
    if (block != block_shape_) {
        out += block ? esc::kCursorShapeBlock : esc::kCursorShapeDefault;
        block_shape_ = block;
        shape_changed_ = true;
    }
}

// The modes as the terminal had them before the program, first: should the bytes ever be
// cut short, the terminal is usable. Leaves the default pen.
void Painter::modes_back(std::string &out) const {
    out += esc::kResetAttributes;
    out += esc::kShowCursor;
    out += esc::kAutowrapOn;
    if (shape_changed_) out += esc::kCursorShapeDefault;
}

// The cursor to the start of `row`; past the last row, a line feed there scrolls once.
void Painter::place_at_row(std::string &out, int row) {
    if (row >= rows_) {
        move_to(out, 0, rows_ - 1);
        out += esc::kLineFeed;
    } else {
        move_to(out, 0, std::max(row, 0));
    }
}

void Painter::hand_back(std::string &out, int row, int restore_y, const Want *restore) {
    modes_back(out);
    pen_ = kDefaultAttribute;
    if (restore) {
        paint_row(out, restore_y, restore);
        set_pen(out, kDefaultAttribute);
    }
    place_at_row(out, row);
    taken_back();
}

void Painter::emergency_hand_back(std::string &out, int row, int restore_y,
                                  const Want *restore) const {
    out += esc::kCancel;
    if (restore) {
        Painter p(*this);  // the picture is needed to repaint the row
        p.cur_x_ = p.cur_y_ = -1;
        p.pen_ = -1;
        p.hand_back(out, row, restore_y, restore);
        return;
    }
    modes_back(out);
    // With the cursor not known every move is absolute, as place_at_row makes it.
    if (row >= rows_) {
        esc::cursor_to(out, 0, rows_ - 1);
        out += esc::kLineFeed;
    } else {
        esc::cursor_to(out, 0, std::max(row, 0));
    }
}

}  // namespace platform
