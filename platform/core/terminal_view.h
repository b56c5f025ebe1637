// The terminal view: a copy of what the terminal shows, and the bytes that bring the
// terminal up to date with the screen buffer. It only produces bytes; the caller sends them.
#ifndef PLATFORM_TERMINAL_VIEW_H
#define PLATFORM_TERMINAL_VIEW_H

#include <cstdint>
#include <string>
#include <vector>

#include "core/screen_buffer.h"

namespace platform {

struct ViewStyle {
    bool utf8 = true;    // glyphs as UTF-8; otherwise ASCII look-alikes
    bool colour = true;  // false: no colour is ever sent (NO_COLOR)
};

class TerminalView {
public:
    // A terminal of the given size whose contents and cursor are not known yet.
    TerminalView(int term_cols, int term_rows, ViewStyle style);

    int term_cols() const { return term_cols_; }
    int term_rows() const { return term_rows_; }
    // The buffer row shown on the terminal's top row (non-zero only on a terminal with
    // fewer rows than the buffer, where the view follows the cursor).
    int top() const { return top_; }

    // Bytes that prepare the terminal for the view (autowrap off). Sent at start and when
    // the terminal comes back after being handed back.
    static void enter(std::string &out);

    // The terminal shows something unknown (a shell's lines) with its cursor at (col, row):
    // cells the program never writes keep it.
    void start_over_screen(int col, int row);

    // The next frame clears the screen and paints every cell (start without a cursor
    // report, Ctrl-L, a resize, coming back after a stop).
    void repaint();

    // The terminal has a new size; the next frame repaints.
    void resize(int term_cols, int term_rows);

    // Appends the bytes that make the terminal show the buffer: replays its whole-buffer
    // scrolls, then sends only the cells that differ, then places the cursor.
    void frame(ScreenBuffer &model, std::string &out);

    // The last frame before the terminal is handed back: like frame, and the rows the
    // program wrote are brought into view on a terminal shorter than the buffer.
    void final_frame(ScreenBuffer &model, std::string &out);

    // Hands the terminal back after a final frame: the cursor to the start of the line
    // below the program's output (scrolling once when that is past the last row), default
    // colours, cursor visible and in its default shape, autowrap on.
    void hand_back(const ScreenBuffer &model, std::string &out);

    // The same hand-back for a moment when the view cannot draw (a signal): absolute
    // moves only, after cancelling any half-sent sequence. Valid for what the last frame
    // showed.
    void emergency_hand_back(const ScreenBuffer &model, std::string &out) const;

private:
    struct Shown {
        std::uint8_t glyph = ' ';  // canonical code: codes with the same look are equal
        std::uint8_t attr = kDefaultAttribute;
        bool known = false;
    };

    void paint(ScreenBuffer &model, std::string &out, bool bring_output_into_view);
    Shown &shown(int x, int y) {
        return shadow_[static_cast<std::size_t>(y) * static_cast<std::size_t>(term_cols_) +
                       static_cast<std::size_t>(x)];
    }
    std::uint8_t display_attr(std::uint16_t attr) const {
        return style_.colour ? static_cast<std::uint8_t>(attr & 0xFF)
                             : static_cast<std::uint8_t>(kDefaultAttribute);
    }
    std::string move_bytes(int x, int y) const;
    void move_to(std::string &out, int x, int y);
    void set_pen(std::string &out, std::uint8_t attr);
    void clear_screen(std::string &out);
    void scroll_up(std::string &out, int n, int vis_rows);
    void scroll_down(std::string &out, int n, int vis_rows);
    void shift_shadow(int n, int vis_rows);
    int prompt_row(const ScreenBuffer &model) const;

    int term_cols_, term_rows_;
    ViewStyle style_;
    std::vector<Shown> shadow_;  // term_cols_ x term_rows_
    std::uint8_t canonical_[256];
    std::string glyph_[256];
    int cur_x_ = -1, cur_y_ = -1;  // the terminal's cursor, -1 when not known
    int pen_ = -1;                 // the colours the terminal writes with, -1 when not known
    bool cursor_shown_ = true;
    bool block_shape_ = false;
    bool shape_changed_ = false;
    bool repaint_ = false;
    int top_ = 0;
    int model_cols_ = -1, model_rows_ = -1;
};

}  // namespace platform

#endif
