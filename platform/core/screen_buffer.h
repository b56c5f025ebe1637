// The in-memory screen buffer: cells of a CP437 code and an attribute word, the cursor,
// the current attribute and the cursor's shape, and the rows that scrolled off its top.
// Everything the console shows lives here.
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
    // A cell to change: its row counts as changed.
    Cell &at(int x, int y) {
        stamp_row(y);
        return cells_[index(x, y)];
    }

    // Change stamps: every change of a row gives it the next value of one counter, so a
    // reader that kept change_count() at some moment finds the rows changed since then by
    // comparing. A row that moves up with a whole-buffer scroll keeps its stamp.
    std::uint64_t change_count() const { return changes_; }
    std::uint64_t row_stamp(int y) const { return stamps_[stored_row(y)]; }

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

    // Marks every cell as never written (a console that starts over a terminal's screen).
    void mark_all_untouched();

    // Whole-buffer scrolls and bells since the buffer was made. Both wrap around: readers
    // keep the count they last saw and compare differences.
    unsigned scroll_count() const { return scroll_count_; }
    unsigned bell_count() const { return bell_count_; }

    // The rows that scrolled off the top, kept so the view can send every one of them to
    // the terminal's scrollback even when many scroll between two frames. The most recent
    // kScrolledRowsKept are kept (a power of two, so the numbering survives the count's
    // wrap-around); `number` counts scrolls as scroll_count() does (the row that left with
    // the first scroll is number 0). Null for a row not kept.
    static constexpr unsigned kScrolledRowsKept = 8192;
    const Cell *scrolled_row(unsigned number) const;

private:
    // Rows are stored round a ring starting at origin_, so a scroll moves no cells.
    std::size_t stored_row(int y) const {
        int row = y + origin_;
        if (row >= rows_) row -= rows_;
        return static_cast<std::size_t>(row);
    }
    std::size_t index(int x, int y) const {
        return stored_row(y) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(x);
    }
    void stamp_row(int y) { stamps_[stored_row(y)] = ++changes_; }
    Cell &cell(int x, int y) { return cells_[index(x, y)]; }
    void line_feed();
    void scroll_up_one();
    template <typename Change>
    std::size_t fill(std::size_t length, int x, int y, Change change);

    int cols_, rows_;
    std::vector<Cell> cells_;
    std::vector<std::uint64_t> stamps_;  // per stored row
    std::uint64_t changes_ = 0;
    int origin_ = 0;  // the stored row that is the buffer's top row
    int cx_ = 0, cy_ = 0;
    bool wrap_pending_ = false;
    std::uint16_t attr_ = kDefaultAttribute;
    int cursor_size_ = 25;
    bool cursor_visible_ = true;
    unsigned scroll_count_ = 0;
    unsigned bell_count_ = 0;
    // A ring of scrolled-off rows of cols_ cells each, growing up to kScrolledRowsKept rows;
    // the row of scroll number n sits at slot n % kScrolledRowsKept.
    std::vector<Cell> scrolled_;
    unsigned scrolled_kept_ = 0;
};

}  // namespace platform

#endif
