// A terminal emulator for unit tests of the view: libvterm fed the bytes the view sends,
// read back as glyphs, console colours, the cursor and the rows its scrollback received.
#ifndef TESTS_PLATFORM_VTERM_SCREEN_H
#define TESTS_PLATFORM_VTERM_SCREEN_H

#include <vterm.h>

#include "core/escape_codes.h"

#include <string>
#include <vector>

namespace testvt {

struct Shown {
    char32_t glyph;  // ' ' for an empty cell
    int fg, bg;      // console colours; the terminal's defaults count as 7 and 0
    bool bold;
};

class Screen {
public:
    Screen(int cols, int rows) : cols_(cols), rows_(rows) {
        vt_ = vterm_new(rows, cols);
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        static const VTermScreenCallbacks callbacks = {nullptr, nullptr, nullptr, &Screen::prop,
                                                       nullptr, nullptr, &Screen::pushline, nullptr};
        vterm_screen_set_callbacks(screen_, &callbacks, this);
        vterm_screen_reset(screen_, 1);
        state_ = vterm_obtain_state(vt_);
    }
    ~Screen() { vterm_free(vt_); }
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    void write(const std::string &bytes) {
        if (!bytes.empty()) vterm_input_write(vt_, bytes.data(), bytes.size());
    }
    // A new size. Rows the emulator itself moves to its scrollback on the way are not
    // counted: only what the bytes sent make it scroll.
    void resize(int cols, int rows) {
        cols_ = cols;
        rows_ = rows;
        resizing_ = true;
        vterm_set_size(vt_, rows, cols);
        resizing_ = false;
    }
    int cols() const { return cols_; }
    int rows() const { return rows_; }

    Shown at(int col, int row) const {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
        Shown s{cell.chars[0] ? static_cast<char32_t>(cell.chars[0]) : U' ', colour(cell.fg, true),
                colour(cell.bg, false), cell.attrs.bold != 0};
        if (cell.attrs.reverse) std::swap(s.fg, s.bg);
        return s;
    }
    // The rows that scrolled off the top into the scrollback, oldest first, as glyphs.
    const std::vector<std::u32string> &scrollback() const { return scrollback_; }
    int cursor_col() const { return cursor().col; }
    int cursor_row() const { return cursor().row; }
    bool cursor_visible() const { return cursor_visible_; }

private:
    VTermPos cursor() const {
        VTermPos p;
        vterm_state_get_cursorpos(state_, &p);
        return p;
    }
    static int colour(VTermColor c, bool fg) {
        if (fg && VTERM_COLOR_IS_DEFAULT_FG(&c)) return 7;
        if (!fg && VTERM_COLOR_IS_DEFAULT_BG(&c)) return 0;
        if (!VTERM_COLOR_IS_INDEXED(&c)) return -1;
        int i = c.indexed.idx;
        return platform::esc::swap_colour_order(i);  // terminal order to console order
    }
    static int pushline(int cols, const VTermScreenCell *cells, void *user) {
        auto *self = static_cast<Screen *>(user);
        if (self->resizing_) return 1;
        std::u32string row;
        for (int x = 0; x < cols; ++x) row += cells[x].chars[0] ? static_cast<char32_t>(cells[x].chars[0]) : U' ';
        self->scrollback_.push_back(row);
        return 1;
    }
    static int prop(VTermProp p, VTermValue *v, void *user) {
        if (p == VTERM_PROP_CURSORVISIBLE) static_cast<Screen *>(user)->cursor_visible_ = v->boolean;
        return 1;
    }

    int cols_, rows_;
    VTerm *vt_;
    VTermScreen *screen_;
    VTermState *state_;
    bool cursor_visible_ = true;
    bool resizing_ = false;
    std::vector<std::u32string> scrollback_;
};

}  // namespace testvt

#endif
