// The in-memory screen buffer: cells of a CP437 code and an attribute word, the cursor,
// the current attribute and the cursor's shape. Everything the console shows lives here.
#ifndef PLATFORM_SCREEN_BUFFER_H
#define PLATFORM_SCREEN_BUFFER_H

#include <cstddef>
#include <cstdint>
#include <vector>


namespace platform {

// The attribute of a blank console: light grey on black.
constexpr std::uint16_t kDefaultAttribute = 7;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint16_t attr = kDefaultAttribute;
    // False for a cell the program has never written since the console started over a
    // terminal: the view leaves such a cell showing what the terminal showed before.
    bool touched = true;
    bool operator==(const Cell &o) const { return ch == o.ch && attr == o.attr; }
    bool operator!=(const Cell &o) const { return !(*this == o); }
};

struct Rect {  // inclusive edges, buffer coordinates
    int left, top, right, bottom;
    bool empty() const { return right < left || bottom < top; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

class ScreenBuffer {
public:
    ScreenBuffer(int cols, int rows);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    const Cell &at(int x, int y) const { return cells_[index(x, y)]; }
    Cell &at(int x, int y) { return cells_[index(x, y)]; }

    int cursor_x() const { return cx_; }
    int cursor_y() const { return cy_; }
    // True after a printable code went into the last column: the next one wraps first.
    bool wrap_pending() const { return wrap_pending_; }
    std::uint16_t attribute() const { return attr_; }
    void set_attribute(std::uint16_t a) { attr_ = a; }
    int cursor_size() const { return cursor_size_; }
    bool cursor_visible() const { return cursor_visible_; }
    void set_cursor_shape(int size, bool visible);

    // Moves the cursor; false (and no change) when the position lies outside the buffer.
    bool set_cursor(int x, int y);

    // Processed output of one code: printable codes at the cursor in the current attribute,
    // LF, CR, BS, TAB and BEL as controls; a line feed on the last row scrolls.
    void put(std::uint8_t code);
    void write(const char *data, std::size_t len);

    // Fills `length` cells from (x, y) on, row by row, stopping at the buffer's end.
    // Returns the number of cells changed; a start outside the buffer changes nothing.
    std::size_t fill_attribute(std::uint16_t attr, std::size_t length, int x, int y);
    std::size_t fill_character(std::uint8_t ch, std::size_t length, int x, int y);

    // Moves the cells of `src` so that its top-left lands on (dx, dy); the uncovered part
    // of the source takes `fill`. Source and destination are clipped to the buffer and to
    // `clip` (if not null). False when the source lies wholly outside.
    bool scroll(Rect src, const Rect *clip, int dx, int dy, Cell fill);

    // Rectangles of cells clipped to the buffer; the result is the clipped rectangle.
    Rect clip(Rect r) const;

    // Grows or shrinks the buffer, keeping the cells that still fit; the cursor is clamped.
    void resize(int cols, int rows);

    // Marks every cell as never written (a console that starts over a terminal's screen).
    void mark_all_untouched();

    // Whole-buffer scrolls and bells since the last take: the view replays them.
    int take_scrolls() { int n = scrolls_; scrolls_ = 0; return n; }
    int take_bells() { int n = bells_; bells_ = 0; return n; }
    // Whole-buffer scrolls since the buffer was made (wraps around; compare differences).
    unsigned scroll_count() const { return scroll_count_; }
    // True when the cell shows something the program wrote: not a blank on black, and not
    // a cell it never wrote.
    static bool shows_output(const Cell &c);
    // The row a shell prompt belongs on after the program: below every row that shows
    // output, and not above the cursor's line (below it when the cursor stands inside a
    // line). May be rows(), one past the last row.
    int row_below_output() const;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(x);
    }
    void line_feed();
    void scroll_up_one();

    int cols_, rows_;
    std::vector<Cell> cells_;
    int cx_ = 0, cy_ = 0;
    bool wrap_pending_ = false;
    std::uint16_t attr_ = kDefaultAttribute;
    int cursor_size_ = 25;
    bool cursor_visible_ = true;
    int scrolls_ = 0;
    unsigned scroll_count_ = 0;
    int bells_ = 0;
};

}  // namespace platform

#endif
