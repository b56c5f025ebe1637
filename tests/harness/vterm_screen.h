// The one terminal emulator of the tests: libvterm fed the bytes a program or the view sends,
// read back as a user sees it: glyphs, console colours (reverse video applied), the cursor,
// and the rows that scrolled into the scrollback. The pseudo-terminal harness and the view's
// unit tests both read their screens through it.
#ifndef TESTS_HARNESS_VTERM_SCREEN_H
#define TESTS_HARNESS_VTERM_SCREEN_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct VTerm;
struct VTermScreen;
struct VTermState;

namespace testvt {

// One cell as shown. Colours are console colours 0-15 (1 blue, 4 red), -1 for a colour that
// is none of the 16; the terminal's defaults count as 7 and 0.
struct Shown {
    Shown(char32_t glyph_ = U' ', int fg_ = 7, int bg_ = 0, bool bold_ = false)
        : glyph(glyph_), fg(fg_), bg(bg_), bold(bold_) {}

    char32_t glyph;          // the first character; ' ' for an empty cell
    int fg;
    int bg;
    bool bold;
    std::string text = " ";  // UTF-8 of every character of the cell; "" for the right half
                             // of a wide glyph
    bool default_fg = true;  // the colour shown is the terminal's default (after reverse)
    bool default_bg = true;
    bool reverse = false;
};

class Screen {
public:
    Screen(int cols, int rows);
    ~Screen();
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    // Bytes as the terminal receives them; a character split across two writes is shown
    // whole once its last byte arrives.
    void write(const char *bytes, std::size_t length);
    void write(const std::string &bytes) { write(bytes.data(), bytes.size()); }
    // Where the terminal's replies (cursor position report, device attributes) go; without
    // a sink they are dropped.
    void on_reply(std::function<void(const char *, std::size_t)> sink) { reply_ = std::move(sink); }
    // A new size. Rows the emulator itself moves to its scrollback on the way are not
    // counted: only what the bytes sent make it scroll.
    void resize(int cols, int rows);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    Shown at(int col, int row) const;  // inside the screen only
    int cursor_col() const;
    int cursor_row() const;
    bool cursor_visible() const { return cursor_visible_; }
    // The rows that scrolled off the top into the scrollback, oldest first: as glyphs, one
    // per cell, and as UTF-8 text.
    const std::vector<std::u32string> &scrollback() const { return scrollback_; }
    const std::vector<std::string> &scrollback_text() const { return scrollback_text_; }

private:
    struct Callbacks;
    int console_colour(const void *colour, bool is_default, int fallback) const;

    int cols_, rows_;
    VTerm *vt_;
    VTermScreen *screen_;
    VTermState *state_;
    bool cursor_visible_ = true;
    bool screen_reverse_ = false;  // DECSCNM: the whole screen in reverse video
    bool resizing_ = false;
    std::string unfinished_;  // the first bytes of a character whose rest is still to come
    std::function<void(const char *, std::size_t)> reply_;
    std::vector<std::u32string> scrollback_;
    std::vector<std::string> scrollback_text_;
};

// The UTF-8 bytes of one character.
void append_utf8(std::string &out, char32_t c);

}  // namespace testvt

#endif
