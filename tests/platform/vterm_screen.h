// A terminal emulator for unit tests of the view: libvterm fed the bytes the view sends,
// read back as glyphs, console colours and the cursor.
#ifndef TESTS_PLATFORM_VTERM_SCREEN_H
#define TESTS_PLATFORM_VTERM_SCREEN_H

#include <vterm.h>

#include <string>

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
                                                       nullptr, nullptr, nullptr, nullptr};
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
    void resize(int cols, int rows) {
        cols_ = cols;
        rows_ = rows;
        vterm_set_size(vt_, rows, cols);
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
        return (i & 0xA) | ((i & 1) << 2) | ((i & 4) >> 2);  // terminal order to console order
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
};

}  // namespace testvt

#endif
