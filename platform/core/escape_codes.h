// Every escape sequence the platform sends to a terminal or asks it for, named in one place.
// Sequences with numbers are built by the helpers at the end.
#ifndef PLATFORM_ESCAPE_CODES_H
#define PLATFORM_ESCAPE_CODES_H

#include <cstddef>
#include <string>

namespace platform {
namespace esc {

// Cancels an escape sequence the terminal may have half received (a frame cut short by a
// signal), so the bytes that follow are read from a clean state.
constexpr const char kCancel[] = "\x18";

// Asks where the cursor stands; the terminal answers ESC [ row ; col R.
constexpr const char kCursorPositionRequest[] = "\x1b[6n";
// Asks for the device attributes; the terminal answers ESC [ ? ... c. Terminals answer in
// order, so this reply fences the cursor position report.
constexpr const char kDeviceAttributesRequest[] = "\x1b[c";

// Autowrap (DECAWM): off while the program runs, so writing the last column never wraps
// or scrolls; on again when the terminal is handed back.
constexpr const char kAutowrapOff[] = "\x1b[?7l";
constexpr const char kAutowrapOn[] = "\x1b[?7h";

// Cursor visibility (DECTCEM): hidden while a frame paints cells in several places.
constexpr const char kHideCursor[] = "\x1b[?25l";
constexpr const char kShowCursor[] = "\x1b[?25h";

// Cursor shape (DECSCUSR): the terminal's own default, and a steady block for a solid
// console cursor.
constexpr const char kCursorShapeDefault[] = "\x1b[0 q";
constexpr const char kCursorShapeBlock[] = "\x1b[2 q";

// Bracketed paste (xterm mode 2004): the terminal wraps pasted text in ESC [ 200 ~ and
// ESC [ 201 ~, so it is told from typed keys. On only while a line is read; off in every
// hand-back, since a shell that does not expect the markers would take them as typed text.
constexpr const char kBracketedPasteOn[] = "\x1b[?2004h";
constexpr const char kBracketedPasteOff[] = "\x1b[?2004l";

// All character attributes off: the terminal's default colours.
constexpr const char kResetAttributes[] = "\x1b[0m";

// The size notice's look: reverse video in the terminal's own colours, readable on a dark
// and on a light theme, and with or without colours.
constexpr const char kNoticeStyle[] = "\x1b[0;7m";

// Erases from the cursor to the end of its row (EL), in the current background.
constexpr const char kEraseToLineEnd[] = "\x1b[K";

// Control codes used as cursor moves: carriage return to column 1, backspace one column
// left, line feed one row down (on the bottom row it scrolls, sending the top row to the
// terminal's scrollback), the bell.
constexpr char kCarriageReturn = '\r';
constexpr char kBackspace = '\b';
constexpr char kLineFeed = '\n';
constexpr char kBell = '\a';

// A number n >= 0 in decimal digits; a frame writes hundreds, so no string is made for one.
inline void append_number(std::string &out, int n) {
    char digits[12];
    char *end = digits + sizeof digits, *p = end;
    unsigned v = n > 0 ? static_cast<unsigned>(n) : 0u;
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    out.append(p, static_cast<std::size_t>(end - p));
}

// Cursor to (col, row), both 0-based (CUP; the short forms leave out what is 1).
inline void cursor_to(std::string &out, int col, int row) {
    out += "\x1b[";
    if (row > 0 || col > 0) append_number(out, row + 1);
    if (col > 0) {
        out += ';';
        append_number(out, col + 1);
    }
    out += 'H';
}

// Relative moves by n > 0: up (CUU), down (CUD), right (CUF), left (CUB).
inline void cursor_relative(std::string &out, int n, char direction) {
    out += "\x1b[";
    if (n != 1) append_number(out, n);
    out += direction;
}
constexpr char kUp = 'A';
constexpr char kDown = 'B';
constexpr char kRight = 'C';
constexpr char kLeft = 'D';

// The console numbers its 16 colours with bit 0 blue and bit 2 red, the terminal's colour
// sequences with bit 0 red and bit 2 blue: swapping the two bits turns either order into
// the other. The one table between them, for the view and for whatever reads a terminal back.
constexpr int swap_colour_order(int colour) {
    return (colour & 0x0A) | ((colour & 1) << 2) | ((colour & 4) >> 2);
}

// Foreground and background colour in one sequence (SGR): terminal colours 0-7 give
// 30-37 / 40-47, their bright forms 8-15 give 90-97 / 100-107. A black background is the
// terminal's own background (49), so a light theme shows no black strips.
inline void colours(std::string &out, int fg, int bg) {
    out += "\x1b[";
    append_number(out, fg < 8 ? 30 + fg : 90 + fg - 8);
    out += ';';
    append_number(out, bg == 0 ? 49 : bg < 8 ? 40 + bg : 100 + bg - 8);
    out += 'm';
}

}  // namespace esc
}  // namespace platform

#endif
