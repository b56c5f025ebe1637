// The painter: a copy of what the terminal shows (glyphs, pens, its cursor and modes) and the
// bytes that bring one row of it to a wanted picture, sending only the cells that differ. Every
// byte the view sends to the terminal is made here, the hand-back bytes included.
#ifndef PLATFORM_PAINTER_H
#define PLATFORM_PAINTER_H

#include <cstdint>
#include <string>
#include <vector>

#include "core/glyph_table.h"
#include "core/screen_buffer.h"

namespace platform {

// What a terminal cell should show: a canonical code in a pen (a display attribute, or the
// notice's look), or `keep`: leave what the terminal shows (a cell the program never wrote).
struct Want {
    std::uint8_t glyph;
    std::uint16_t pen;
    bool keep;
};

// The pen of the size notice; display attributes use the low eight bits only.
constexpr std::uint16_t kNoticePen = 0x100;

class Painter {
public:
    Painter(int cols, int rows, const GlyphTable &glyphs, bool colour);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    const GlyphTable &glyphs() const { return *glyphs_; }
    // The terminal's cursor row as the painter left it; -1 when not known.
    int cursor_row() const { return cur_y_; }

    // The pen a console attribute is shown in (the default pen without colours).
    std::uint16_t display_pen(std::uint16_t attr) const {
        return colour_ ? static_cast<std::uint16_t>(attr & 0xFF) : kDefaultAttribute;
    }

    // A terminal of a new size: its contents, cursor and pen are not known.
    void resize(int cols, int rows);
    // The terminal's contents, cursor and pen are not known: the next paint writes every cell.
    void forget();
    // The terminal shows something unknown with its cursor at (col, row).
    void start_over(int col, int row);
    // The terminal was handed back and is had again: cursor visible in its default shape,
    // position and pen not known.
    void taken_back();

    // Counts the places the cursor visibly jumps to from here on.
    void begin_frame() { jumps_ = 0; }
    int jumps() const { return jumps_; }

    // Brings the terminal's row y to `row` (cols() cells), sending only what differs.
    void paint_row(std::string &out, int y, const Want *row);
    // A line feed on the last row: every row moves up, the top row into the scrollback.
    void line_feed_at_bottom(std::string &out);
    // The cursor to (x, y) by the shortest bytes.
    void move_to(std::string &out, int x, int y);

    // The end of a frame: `body` (painted with the cursor hidden when it jumps around),
    // then the cursor at (x, y) (x < 0: left where it is), a bell, visibility and shape.
    void emit(std::string &out, const std::string &body, int x, int y, bool bell, bool visible,
              bool block);

    // Hands the terminal back: default pen, cursor visible and in its default shape,
    // autowrap on, the cursor at the start of `row` (a line feed on the last row when row
    // is past it). `restore` (or null) is the row `restore_y` as the program left it, painted
    // first (the size notice's row).
    void hand_back(std::string &out, int row, int restore_y, const Want *restore);
    // The same bytes for a moment when the painter's idea of the cursor and pen cannot be
    // trusted (a signal may cut a frame short): a cancel first, then absolute moves only.
    // Changes nothing.
    void emergency_hand_back(std::string &out, int row, int restore_y, const Want *restore) const;

private:
    struct Shown {
        std::uint8_t glyph = ' ';
        std::uint16_t pen = kDefaultAttribute;
        bool known = false;
    };
    // The copy's rows are stored round a ring from top_, so a line feed moves none.
    Shown *shown_row(int y) {
        int row = y + top_;
        if (row >= rows_) row -= rows_;
        return &shadow_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_)];
    }
    std::string move_bytes(int x, int y) const;
    void set_pen(std::string &out, std::uint16_t pen);
    void pen_bytes(std::string &out, std::uint16_t pen) const;
    void modes_back(std::string &out) const;
    void place_at_row(std::string &out, int row);

    int cols_, rows_;
    const GlyphTable *glyphs_;
    bool colour_;
    std::vector<Shown> shadow_;  // cols_ x rows_
    int top_ = 0;
    int cur_x_ = -1, cur_y_ = -1;  // the terminal's cursor, -1 when not known
    int pen_ = -1;                 // the pen the terminal writes with, -1 when not known
    bool cursor_shown_ = true;
    bool block_shape_ = false;
    bool shape_changed_ = false;   // the shape was set since the terminal was had
    int jumps_ = 0;
};

}  // namespace platform

#endif
