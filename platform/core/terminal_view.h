// The terminal view: the pipeline that brings a terminal up to date with the screen buffer.
// Each frame composes the wanted picture of the rows that changed (viewport), diffs it
// against the terminal's last picture and emits the bytes (painter), sending the rows that
// left the buffer to the terminal's history on the way (scrollback feed). It only reads the
// buffer and only produces bytes; the caller sends them.
#ifndef PLATFORM_TERMINAL_VIEW_H
#define PLATFORM_TERMINAL_VIEW_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/glyph_table.h"
#include "core/model_watch.h"
#include "core/painter.h"
#include "core/screen_buffer.h"
#include "core/scrollback_feed.h"
#include "core/viewport.h"

namespace platform {

// A view shows one screen buffer for its whole life: it counts the buffer's scrolls and
// bells from the buffer's start, and every frame is of that buffer.
class TerminalView {
public:
    // How long the size notice stays at most, in milliseconds.
    static constexpr long kNoticeMs = Viewport::kNoticeMs;

    // A view of `model` (which outlives it) on a terminal of the given size whose contents
    // and cursor are not known yet. It watches the buffer from now on, so no row that
    // scrolls off before a frame is missed.
    TerminalView(const ScreenBuffer &model, int term_cols, int term_rows, ViewStyle style);

    int term_cols() const { return painter_.cols(); }
    int term_rows() const { return painter_.rows(); }
    // The buffer row and column shown in the terminal's top-left corner (non-zero only on
    // a terminal smaller than the buffer, where the view follows the cursor).
    int top() const { return viewport_.top(); }
    int left() const { return viewport_.left(); }
    // True while the last frame left the size notice on the terminal.
    bool notice_shown() const { return viewport_.notice_shown(); }
    // The terminal row the last frame put the notice on; -1 when it is not shown.
    int notice_row() const { return notice_row_; }

    // Bytes that prepare the terminal for the view (autowrap off). Sent at start and when
    // the terminal comes back after being handed back.
    static void enter(std::string &out);

    // The terminal shows something unknown (a shell's lines) with its cursor at (col, row):
    // cells the program never writes keep it.
    void start_over_screen(int col, int row);
    // True for a cell of the buffer that shows the terminal's own text (never written since
    // start_over_screen).
    bool never_written(int x, int y) const { return watch_.never_written(x, y); }

    // The next frame overwrites every cell in place (start without a cursor report,
    // Ctrl-L, a resize, coming back after a stop): it never clears the screen or scrolls
    // for it, so the terminal's scrollback does not grow.
    void repaint();

    // The terminal has a new size; the next frame repaints. Where the terminal then stands
    // is not known until terminal_moved says how many rows it moved.
    void resize(int term_cols, int term_rows);
    // The terminal's row of its cursor as the last frame left it (-1: not known); asked
    // before a resize is acted on.
    int cursor_row() const { return painter_cursor_row_; }
    // After a resize: the terminal moved `rows` lines from its history onto its screen
    // (> 0) or from its screen into its history (< 0), as a cursor position report showed.
    void terminal_moved(int rows) { feed_.terminal_moved(rows); }

    // The terminal was handed back and is had again (a command ran, or after a stop): its
    // cursor shape and visibility are the defaults, and the next frame repaints.
    void taken_back();
    // The same after a stop, when the terminal was handed back with the bytes of the last
    // emergency_hand_back: a line feed among them sent the top row to the history.
    void taken_back_after_stop() {
        if (emergency_line_feed_) feed_.top_row_pushed();
        taken_back();
    }

    // A key reached the program: the size notice goes with the next frame.
    void key_arrived() { viewport_.key_arrived(); }

    // Milliseconds until a frame is due to take the size notice down (0: now), or -1 when
    // the notice is not shown.
    long notice_due_in_ms(long now_ms) const { return viewport_.notice_due_in_ms(now_ms); }

    // Rows that scrolled off the buffer since the last frame. The view keeps only
    // ModelWatch::kRowsKept of them: a frame is due once kRowsWaitingMost wait.
    unsigned rows_waiting(const ScreenBuffer &model) const { return feed_.rows_waiting(model); }
    static constexpr unsigned kRowsWaitingMost = ModelWatch::kRowsKept / 2;

    // Appends the bytes that make the terminal show the buffer at the time now_ms (a
    // monotonic clock in milliseconds): sends the rows that scrolled off the buffer since
    // the last frame to the terminal's history, in order, then the cells that differ,
    // then places the cursor. On a terminal smaller than the buffer the view follows the
    // cursor by painting in place; the rows it leaves above go to the history on the way
    // (as a terminal scrolls them) only when the buffer scrolled or they hold what the
    // terminal showed before the program. A notice names the size needed while output is
    // out of view, for kNoticeMs at most after it went out of view or the terminal changed
    // size, and until the next key.
    void frame(const ScreenBuffer &model, std::string &out, long now_ms);

    // The last frame before the terminal is handed back: like frame, without the notice,
    // and the rows the program wrote are brought into view (or into the history) on a
    // terminal shorter than the buffer.
    void final_frame(const ScreenBuffer &model, std::string &out);

    // Hands the terminal back after a final frame: the cursor to the start of the line
    // below the program's output (scrolling once when that is past the last row), default
    // colours, cursor visible and in its default shape, autowrap on.
    void hand_back(const ScreenBuffer &model, std::string &out);

    // The same hand-back for a moment when the view cannot draw (a signal): absolute
    // moves only, after cancelling any half-sent sequence; the notice's cells get back
    // what the program wrote there. Valid for what the last frame showed.
    void emergency_hand_back(const ScreenBuffer &model, std::string &out) const;

private:
    // What a frame is to do, as the compose step found it.
    struct Plan {
        unsigned scrolled = 0;   // rows that left the buffer since the last frame
        bool moved = false;      // the visible part moved
        bool pushing = false;    // rows go to the history, up to tape row `upto`
        std::int64_t upto = 0;
        int notice_row = -1;     // the terminal row of the notice, -1: none
        int wrapped_end = -1;    // a last frame that wraps the output up to this buffer row
    };
    void paint(const ScreenBuffer &model, std::string &out, long now_ms, bool final);
    Plan plan_frame(const ScreenBuffer &model, long now_ms, bool final);
    void diff(const ScreenBuffer &model, const Plan &plan, std::string &body);
    void wrap_out(const ScreenBuffer &model, std::string &body, int end);
    void emit(const ScreenBuffer &model, const std::string &body, std::string &out);
    void compose(const Cell *cells, const std::uint8_t *unwritten, int from, int count,
                 std::vector<Want> &want) const;
    void compose_row(const ScreenBuffer &model, int y, std::vector<Want> &want) const;
    void compose_notice(std::vector<Want> &want) const;
    bool push_upto(const ScreenBuffer &model, unsigned scrolled, bool final, std::int64_t &upto) const;
    bool cut_at_edge(const ScreenBuffer &model, int end) const;
    int output_end(const ScreenBuffer &model) const;
    int hand_back_row(const ScreenBuffer &model) const;

    std::unique_ptr<GlyphTable> glyphs_;  // the painter points into it
    ModelWatch watch_;
    ViewStyle style_;
    Painter painter_;
    Viewport viewport_;
    ScrollbackFeed feed_;
    ScrollbackFeed::Compose compose_;
    std::vector<Want> want_;  // one row, reused

    bool repaint_ = false;
    std::uint64_t changes_seen_ = 0;  // the buffer's change count at the last frame
    bool fresh_ = true;               // no frame yet since the view was made or resized
    unsigned bells_seen_ = 0;
    int notice_row_ = -1;             // the terminal row the last frame put the notice on
    int painter_cursor_row_ = -1;
    int final_row_ = -1;  // where the last frame left the row below the output, when wrapped
    mutable bool emergency_line_feed_ = false;  // the last emergency bytes scroll once
};

}  // namespace platform

#endif
