// The terminal view: a copy of what the terminal shows, and the bytes that bring the
// terminal up to date with the screen buffer, its scrollback included. It only reads the
// buffer and only produces bytes; the caller sends them.
#ifndef PLATFORM_TERMINAL_VIEW_H
#define PLATFORM_TERMINAL_VIEW_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/codeset.h"
#include "core/screen_buffer.h"

namespace platform {

struct ViewStyle {
    bool utf8 = true;    // glyphs as UTF-8; otherwise in `codeset`, or as ASCII look-alikes
    bool colour = true;  // false: no colour is ever sent (NO_COLOR, a terminal without colours)
    // Without UTF-8: the locale's codeset, read while the view is built (none: look-alikes).
    const Codeset *codeset = nullptr;
};

// A view shows one screen buffer for its whole life: it counts the buffer's scrolls and
// bells from the buffer's start.
class TerminalView {
public:
    // How long the size notice stays at most, in milliseconds.
    static constexpr long kNoticeMs = 3000;

    // A terminal of the given size whose contents and cursor are not known yet.
    TerminalView(int term_cols, int term_rows, ViewStyle style);

    int term_cols() const { return term_cols_; }
    int term_rows() const { return term_rows_; }
    // The buffer row and column shown in the terminal's top-left corner (non-zero only on
    // a terminal smaller than the buffer, where the view follows the cursor).
    int top() const { return top_; }
    int left() const { return left_; }
    // True while the last frame left the size notice on the terminal's last row.
    bool notice_shown() const { return notice_shown_; }

    // Bytes that prepare the terminal for the view (autowrap off). Sent at start and when
    // the terminal comes back after being handed back.
    static void enter(std::string &out);

    // The terminal shows something unknown (a shell's lines) with its cursor at (col, row):
    // cells the program never writes keep it.
    void start_over_screen(int col, int row);

    // The next frame overwrites every cell in place (start without a cursor report,
    // Ctrl-L, a resize, coming back after a stop): it never clears the screen or scrolls
    // for it, so the terminal's scrollback does not grow.
    void repaint();

    // The terminal has a new size; the next frame repaints.
    void resize(int term_cols, int term_rows);

    // A key reached the program: the size notice goes with the next frame.
    void key_arrived();

    // Milliseconds until a frame is due to take the size notice down (0: now), or -1 when
    // the notice is not shown.
    long notice_due_in_ms(long now_ms) const;

    // Rows that scrolled off the buffer since the last frame. The buffer keeps only
    // ScreenBuffer::kScrolledRowsKept of them: a frame is due once kRowsWaitingMost wait.
    unsigned rows_waiting(const ScreenBuffer &model) const {
        return model.scroll_count() - scrolls_seen_;
    }
    static constexpr unsigned kRowsWaitingMost = ScreenBuffer::kScrolledRowsKept / 2;

    // Appends the bytes that make the terminal show the buffer at the time now_ms (a
    // monotonic clock in milliseconds): sends the rows that scrolled off the buffer since
    // the last frame to the terminal's scrollback, in order, then the cells that differ,
    // then places the cursor. On a terminal smaller than the buffer the view follows the
    // cursor by painting in place; the rows it leaves above go to the scrollback on the
    // way (as a terminal scrolls them) only when the buffer scrolled or they hold what the
    // terminal showed before the program. A notice on the last row names the size needed
    // while output is out of view, for kNoticeMs at most after it went out of view or the
    // terminal changed size, and until the next key.
    void frame(const ScreenBuffer &model, std::string &out, long now_ms);

    // The last frame before the terminal is handed back: like frame, without the notice,
    // and the rows the program wrote are brought into view (or into the scrollback) on a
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
    // What a terminal cell shows, or should show: a canonical code (codes with the same
    // look are equal) in a pen (a display attribute, or the notice's look).
    struct Shown {
        std::uint8_t glyph = ' ';
        std::uint16_t pen = kDefaultAttribute;
        bool known = false;
    };
    struct Want {
        std::uint8_t glyph;
        std::uint16_t pen;
        bool keep;  // a cell the program never wrote: leave what the terminal shows
    };
    static constexpr std::uint16_t kNoticePen = 0x100;

    void paint(const ScreenBuffer &model, std::string &out, long now_ms, bool final);
    void push_rows(const ScreenBuffer &model, std::string &out, std::uint64_t base,
                   std::uint64_t upto);
    const Cell *tape_row(const ScreenBuffer &model, std::uint64_t base, std::uint64_t row) const;
    void want_row(const Cell *cells, std::vector<Want> &row) const;
    void want_notice(std::vector<Want> &row) const;
    void paint_row(std::string &out, int y, const std::vector<Want> &row);
    void line_feed_at_bottom(std::string &out);
    bool out_of_view(const ScreenBuffer &model, std::uint64_t base, int top, int left) const;
    std::string notice_text() const;

    // The copy's rows are stored round a ring from shadow_top_, so a line feed moves none.
    Shown &shown(int x, int y) {
        int row = y + shadow_top_;
        if (row >= term_rows_) row -= term_rows_;
        return shadow_[static_cast<std::size_t>(row) * static_cast<std::size_t>(term_cols_) +
                       static_cast<std::size_t>(x)];
    }
    std::uint16_t display_pen(std::uint16_t attr) const {
        return style_.colour ? static_cast<std::uint16_t>(attr & 0xFF) : kDefaultAttribute;
    }
    std::string move_bytes(int x, int y) const;
    void move_to(std::string &out, int x, int y);
    void set_pen(std::string &out, std::uint16_t pen);
    void pen_bytes(std::string &out, std::uint16_t pen) const;

    int term_cols_, term_rows_;
    ViewStyle style_;
    std::vector<Shown> shadow_;  // term_cols_ x term_rows_
    int shadow_top_ = 0;
    std::uint8_t canonical_[256];
    struct Glyph {
        char bytes[4];
        std::uint8_t length;
        bool operator==(const Glyph &o) const {
            return length == o.length && std::equal(bytes, bytes + length, o.bytes);
        }
    };
    Glyph glyph_[256];  // the bytes that show each code
    void append_glyph(std::string &out, std::uint8_t code) const {
        const Glyph &g = glyph_[code];
        if (g.length == 1) {
            out.push_back(g.bytes[0]);
        } else {
            out.append(g.bytes, g.length);
        }
    }
    int cur_x_ = -1, cur_y_ = -1;  // the terminal's cursor, -1 when not known
    int pen_ = -1;                 // the pen the terminal writes with, -1 when not known
    bool cursor_shown_ = true;
    bool block_shape_ = false;
    bool shape_changed_ = false;
    bool repaint_ = false;
    int top_ = 0, left_ = 0;
    int model_cols_ = 80, model_rows_ = 25;  // the buffer's size, as the notice names it
    int vis_cols_ = 1, vis_rows_ = 1;  // the part of the terminal that shows the buffer
    int jumps_ = 0;  // places the cursor visibly jumps to while a frame paints
    std::vector<Want> want_;  // one row, reused

    // Every row the buffer ever had, in order, is a row of one long tape: the buffer's row
    // y is tape row base_ + y, where base_ counts the buffer's scrolls.
    std::uint64_t base_ = 0;
    unsigned scrolls_seen_ = 0;   // the buffer's scroll count at the last frame
    unsigned bells_seen_ = 0;     // and its bell count
    std::uint64_t pushed_ = 0;    // tape rows before this one are in the terminal's scrollback
    std::uint64_t shown_top_ = 0; // the tape row on the terminal's top row...
    bool in_order_ = false;       // ...and the rows below it follow in tape order

    long notice_until_ = -1;      // the notice may show until then; -1: not at all
    bool was_out_of_view_ = false;
    bool notice_shown_ = false;
};

}  // namespace platform

#endif
