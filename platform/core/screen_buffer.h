// The in-memory screen buffer: cells of a CP437 code and an attribute word, the cursor,
// the current attribute and the cursor's shape. Everything the console shows lives here;
// readers learn what changed from per-row change stamps and from the watchers it tells.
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
};

struct Rect {  // inclusive edges, buffer coordinates
    int left, top, right, bottom;
    bool empty() const { return right < left || bottom < top; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Told by a buffer as it changes, in order.
class ScreenWatcher {
public:
    // Cells [from, to) of row y were written (also a cell a block move put there).
    virtual void cells_written(int y, int from, int to) = 0;
    // A whole-buffer scroll: the top row (`cells`, cols() of them, as it was) leaves, the
    // rows below move up one, and a blank row, written, comes in at the bottom.
    virtual void row_scrolled_off(const Cell *cells) = 0;

protected:
    ~ScreenWatcher() = default;
};

class ScreenBuffer {
public:
    ScreenBuffer(int cols, int rows);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    const Cell &at(int x, int y) const { return cells_[index(x, y)]; }
    // Writes one cell as it is (a block write; no control codes, the cursor stays).
    void set_cell(int x, int y, Cell c) {
        written(y, x, x + 1);
        cells_[index(x, y)] = c;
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

    // Whole-buffer scrolls and bells since the buffer was made. Both wrap around: readers
    // keep the count they last saw and compare differences.
    unsigned scroll_count() const { return scroll_count_; }
    unsigned bell_count() const { return bell_count_; }

    // Watchers are told of every change from now on, until unwatched. Watching changes
    // nothing in the buffer, so a reader holding it const may watch it.
    void watch(ScreenWatcher *w) const { watchers_.list.push_back(w); }
    void unwatch(ScreenWatcher *w) const;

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
    // Cells [from, to) of row y change: the row's stamp, and the watchers.
    void written(int y, int from, int to) {
        stamp_row(y);
        for (ScreenWatcher *w : watchers_.list) w->cells_written(y, from, to);
    }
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
    // The watchers of this buffer; a copy of the buffer starts unwatched.
    struct Watchers {
        std::vector<ScreenWatcher *> list;
        Watchers() = default;
        Watchers(const Watchers &) {}
        Watchers &operator=(const Watchers &) { return *this; }
    };
    mutable Watchers watchers_;
};

}  // namespace platform

#endif
