// The scrollback feed: which rows of the console the terminal's history holds, and the bytes
// that send the next ones there in order, each once. Every row the console ever had is a row
// of one long tape; the feed keeps how far the history reaches along it and which tape row the
// terminal's top row shows, and stays true when the terminal moves rows on a resize.
#ifndef PLATFORM_SCROLLBACK_FEED_H
#define PLATFORM_SCROLLBACK_FEED_H

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/model_watch.h"
#include "core/painter.h"
#include "core/screen_buffer.h"

namespace platform {

// The lines a buffer row of `cols` cells takes in a window `width` wide: its cells up to the
// last one that is not blank, wrapped at the edge; at least one.
int wrapped_lines(const Cell *cells, int cols, int width);

class ScrollbackFeed {
public:
    // Makes `want` (the painter's width) show `count` cells of a buffer row from column
    // `from` on (`unwritten`, or null: its cells that show the terminal's own text); cells
    // past them are blank.
    using Compose = std::function<void(const Cell *cells, const std::uint8_t *unwritten, int from,
                                       int count, std::vector<Want> &want)>;

    // Takes note of the buffer's scrolls since the last call; the number of them.
    unsigned catch_up(const ScreenBuffer &model);
    // Rows that scrolled off the buffer and wait for a frame to send them.
    unsigned rows_waiting(const ScreenBuffer &model) const { return model.scroll_count() - scrolls_seen_; }

    // The tape row of the buffer's row 0, and of the first row not in the history.
    std::int64_t base() const { return base_; }
    std::int64_t pushed() const { return pushed_; }
    // How many of the buffer's rows, from the top, the history holds.
    int rows_in_history(int model_rows) const;

    // The terminal shows something unknown; the buffer's row `top` is on its top row, and
    // the history holds what was above.
    void start_over(int top);
    // The terminal's rows no longer follow the tape (a repaint is coming).
    void lose_order() { in_order_ = false; }
    // The frame leaves the tape rows from base + top on the terminal's rows, in order.
    void shown_from(int top) {
        shown_top_ = base_ + top;
        in_order_ = true;
    }

    // Sends the tape rows from the first one not in the history up to (not including)
    // `upto` to the history. A row is made the terminal's top row (wrapped at the window's
    // edge when it is wider) and a line feed on the last row pushes it out; while the
    // terminal shows the tape in order that costs only the line feed, and the row coming up
    // from below (`view_rows` rows, from buffer column `left`) is painted on the way.
    void push(const ScreenBuffer &model, const ModelWatch &watch, Painter &painter, std::string &out,
              std::int64_t upto, int view_rows, int left, const Compose &compose);

    // The terminal changed size: until terminal_moved says how, its rows are not known to
    // follow the tape.
    void resized() {
        order_before_resize_ = in_order_;
        in_order_ = false;
    }
    // The terminal moved `rows` lines between its history and its screen when it changed
    // size: > 0 pulled from the history onto the top of the screen, < 0 pushed into it.
    void terminal_moved(int rows);

    // A line feed on the last row at hand-back pushed the top row into the history.
    void top_row_pushed();

    // The rows from the first one not in the history up to the buffer's row `end`, as a
    // window `width` wide shows them wrapped, leave the terminal: all but the last `rows`
    // lines go to the history, those are painted on the terminal's top rows. The number
    // of lines painted.
    int wrap_out(const ScreenBuffer &model, const ModelWatch &watch, Painter &painter,
                 std::string &out, int end, const Compose &compose);

private:
    struct TapeRow {
        const Cell *cells;             // null: not kept
        const std::uint8_t *unwritten;
    };
    TapeRow tape_row(const ScreenBuffer &model, const ModelWatch &watch, std::int64_t row) const;
    void note_pushed(int lines);

    std::int64_t base_ = 0;       // the tape row of the buffer's row 0
    unsigned scrolls_seen_ = 0;   // the buffer's scroll count at the last catch_up
    std::int64_t pushed_ = 0;     // tape rows before this one are in the history
    std::int64_t shown_top_ = 0;  // the tape row on the terminal's top row...
    bool in_order_ = false;       // ...and the rows below it follow in tape order
    bool order_before_resize_ = false;
    // How many history lines each of the last rows pushed took (a row wrapped in a narrow
    // window takes more than one), newest last; so rows pulled back are counted as rows.
    std::deque<int> lines_of_pushed_;
};

}  // namespace platform

#endif
