// libvterm behind the tests' one screen: the callbacks that track the scrollback, the
// cursor's visibility and reverse video, and the reading of cells as console colours.
#include "vterm_screen.h"

#include <vterm.h>

#include <utility>

#include "core/escape_codes.h"

namespace testvt {

void append_utf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// The text of a cell: every character, " " when empty, "" for the right half of a wide glyph.
std::string cell_text(const VTermScreenCell &cell) {
    std::string text;
    if (cell.chars[0] == 0) return " ";
    if (cell.chars[0] == static_cast<uint32_t>(-1)) return text;
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i) append_utf8(text, cell.chars[i]);
    return text;
}

// How many bytes at the end of `bytes` begin a UTF-8 character that is not complete yet.
std::size_t unfinished_utf8(const std::string &bytes) {
    const std::size_t n = bytes.size();
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        auto b = static_cast<unsigned char>(bytes[n - back]);
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

}  // namespace

struct Screen::Callbacks {
    static void output(const char *s, size_t len, void *user) {
        auto *self = static_cast<Screen *>(user);
        if (self->reply_) self->reply_(s, len);
    }
    static int pushline(int cols, const VTermScreenCell *cells, void *user) {
        auto *self = static_cast<Screen *>(user);
        if (self->resizing_) return 1;
        std::u32string glyphs;
        std::string text;
        for (int x = 0; x < cols; ++x) {
            glyphs += cells[x].chars[0] ? static_cast<char32_t>(cells[x].chars[0]) : U' ';
            text += cell_text(cells[x]);
        }
        self->scrollback_.push_back(std::move(glyphs));
        self->scrollback_text_.push_back(std::move(text));
        return 1;
    }
    static int settermprop(VTermProp prop, VTermValue *value, void *user) {
        auto *self = static_cast<Screen *>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean != 0;
        if (prop == VTERM_PROP_REVERSE) self->screen_reverse_ = value->boolean != 0;
        return 1;
    }
};

Screen::Screen(int cols, int rows) : cols_(cols), rows_(rows) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);  // without it box glyphs come out as Latin letters
    vterm_output_set_callback(vt_, Callbacks::output, this);
    screen_ = vterm_obtain_screen(vt_);
    state_ = vterm_obtain_state(vt_);
    static const VTermScreenCallbacks callbacks = {
        nullptr,                  // damage
        nullptr,                  // moverect
        nullptr,                  // movecursor
        Callbacks::settermprop,   // settermprop
        nullptr,                  // bell
        nullptr,                  // resize
        Callbacks::pushline,      // sb_pushline
        nullptr,                  // sb_popline
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);  // libvterm 0.1.4 crashes on input without it
}

Screen::~Screen() { vterm_free(vt_); }

void Screen::write(const char *bytes, std::size_t length) {
    // libvterm 0.1.4 shows a character whose bytes arrive in two writes as two broken ones:
    // the first bytes of a character wait for the rest.
    unfinished_.append(bytes, length);
    const std::size_t held = unfinished_utf8(unfinished_);
    if (unfinished_.size() > held) vterm_input_write(vt_, unfinished_.data(), unfinished_.size() - held);
    unfinished_.erase(0, unfinished_.size() - held);
}

void Screen::resize(int cols, int rows) {
    cols_ = cols;
    rows_ = rows;
    resizing_ = true;
    vterm_set_size(vt_, rows, cols);
    resizing_ = false;
    // libvterm 0.1.4 can leave the cursor above the screen after moving rows on a shrink
    // (its cursor report then names a negative row); a terminal keeps it on the screen.
    VTermPos pos;
    vterm_state_get_cursorpos(state_, &pos);
    if (pos.row < 0) {
        const std::string home = "\x1b[1;" + std::to_string(pos.col + 1) + "H";
        vterm_input_write(vt_, home.data(), home.size());
    }
}

int Screen::console_colour(const void *colour, bool is_default, int fallback) const {
    if (is_default) return fallback;
    VTermColor v = *static_cast<const VTermColor *>(colour);
    if (VTERM_COLOR_IS_INDEXED(&v) && v.indexed.idx < 16)
        return platform::esc::swap_colour_order(v.indexed.idx);
    // Any other colour counts only where it equals one of the 16.
    vterm_screen_convert_color_to_rgb(screen_, &v);
    for (int i = 0; i < 16; ++i) {
        VTermColor p;
        vterm_state_get_palette_color(state_, i, &p);
        vterm_state_convert_color_to_rgb(state_, &p);
        if (p.rgb.red == v.rgb.red && p.rgb.green == v.rgb.green && p.rgb.blue == v.rgb.blue)
            return platform::esc::swap_colour_order(i);
    }
    return -1;
}

Shown Screen::at(int col, int row) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
    Shown s;
    s.glyph = cell.chars[0] ? static_cast<char32_t>(cell.chars[0]) : U' ';
    s.text = cell_text(cell);
    // The default colours first: the default foreground is stored as an RGB that would
    // match bright white.
    s.default_fg = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg);
    s.default_bg = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
    s.fg = console_colour(&cell.fg, s.default_fg, 7);
    s.bg = console_colour(&cell.bg, s.default_bg, 0);
    s.bold = cell.attrs.bold != 0;
    s.reverse = cell.attrs.reverse != 0;
    if (s.reverse != screen_reverse_) {  // libvterm leaves reverse video to its reader
        std::swap(s.fg, s.bg);
        std::swap(s.default_fg, s.default_bg);
    }
    return s;
}

int Screen::cursor_col() const {
    VTermPos p;
    vterm_state_get_cursorpos(state_, &p);
    return p.col;
}

int Screen::cursor_row() const {
    VTermPos p;
    vterm_state_get_cursorpos(state_, &p);
    return p.row;
}

}  // namespace testvt
