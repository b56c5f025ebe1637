// Module conio: the text console layer's state and operations over the platform console.
// Each deliverable links its own copy, so each has its own colours and window origin.
#include "conio.h"

#include <cstdint>
#include <cstdlib>

#include "platform/console_api.h"

static int __FOREGROUND = LIGHTGRAY;
static int __BACKGROUND = BLACK;
static int __CONIO_LEFT = 0;
static int __CONIO_TOP = 0;
static struct text_info __text_info = {1, 1, LIGHTGRAY, LIGHTGRAY, 80, 25};

// The console is asked for afresh before every call, never kept.
static HANDLE out(void) { return GetStdHandle(STD_OUTPUT_HANDLE); }

// The low 16 bits of foreground + 16 x background, formed in unsigned arithmetic so that
// any colour numbers wrap instead of overflowing.
static WORD attribute_of(int foreground, int background) {
    return static_cast<WORD>(static_cast<unsigned>(foreground) + 16u * static_cast<unsigned>(background));
}

static WORD layer_attribute(void) { return attribute_of(__FOREGROUND, __BACKGROUND); }

// A window position as the console's 16-bit coordinate. The sum is formed in unsigned
// arithmetic and cut to 16 bits, so any position handed over (an int, or an int plus a block
// size) wraps as a SHORT does instead of overflowing; the console then refuses what lies
// outside the buffer.
static SHORT console_coordinate(int origin, long long position) {
    std::uint64_t sum = static_cast<std::uint64_t>(static_cast<long long>(origin)) +
                        static_cast<std::uint64_t>(position) - 1u;
    return static_cast<SHORT>(static_cast<std::uint16_t>(sum));
}

// The number of cells from first to last inclusive, in 64 bits: any two ints fit.
static long long span(int first, int last) {
    return static_cast<long long>(last) - static_cast<long long>(first) + 1;
}

static COORD buffer_pos(int x, int y) {
    return COORD{console_coordinate(__CONIO_LEFT, x), console_coordinate(__CONIO_TOP, y)};
}

// Re-reads window origin, cursor, attribute and window size from the console. Without a
// console the previous values stay.
static void refresh(void) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out(), &info)) return;
    __CONIO_LEFT = info.srWindow.Left;
    __CONIO_TOP = info.srWindow.Top;
    __text_info.cursor_x = static_cast<std::uint8_t>(info.dwCursorPosition.X - info.srWindow.Left + 1);
    __text_info.cursor_y = static_cast<std::uint8_t>(info.dwCursorPosition.Y - info.srWindow.Top + 1);
    __text_info.attribute = info.wAttributes;
    __text_info.screen_width = static_cast<std::uint8_t>(info.srWindow.Right - info.srWindow.Left + 1);
    __text_info.screen_height = static_cast<std::uint8_t>(info.srWindow.Bottom - info.srWindow.Top + 1);
}

void clrscr(void) {
    refresh();
    DWORD written;
    for (int row = __CONIO_TOP; row < __CONIO_TOP + __text_info.screen_height; ++row) {
        COORD at = {static_cast<SHORT>(__CONIO_LEFT), static_cast<SHORT>(row)};
        FillConsoleOutputAttribute(out(), layer_attribute(), __text_info.screen_width, at, &written);
        FillConsoleOutputCharacterA(out(), ' ', __text_info.screen_width, at, &written);
    }
    SetConsoleCursorPosition(out(), COORD{static_cast<SHORT>(__CONIO_LEFT), static_cast<SHORT>(__CONIO_TOP)});
}

void gotoxy(int x, int y) { SetConsoleCursorPosition(out(), buffer_pos(x, y)); }

void textcolor(int color) {
    __FOREGROUND = color;
    SetConsoleTextAttribute(out(), layer_attribute());
}

void textbackground(int color) {
    __BACKGROUND = color;
    SetConsoleTextAttribute(out(), attribute_of(__FOREGROUND, color));
}

void textattr(int attribute) {
    __FOREGROUND = attribute & 15;
    __BACKGROUND = attribute >> 4;
    SetConsoleTextAttribute(out(), static_cast<WORD>(attribute));
}

void normvideo(void) { textattr(__text_info.normal_attribute); }

void highvideo(void) {
    if (__FOREGROUND > 7) return;
    __FOREGROUND += 8;
    SetConsoleTextAttribute(out(), layer_attribute());
}

void lowvideo(void) {
    if (__FOREGROUND <= 7) return;
    __FOREGROUND -= 8;
    SetConsoleTextAttribute(out(), layer_attribute());
}

int wherex(void) {
    refresh();
    return __text_info.cursor_x;
}

int wherey(void) {
    refresh();
    return __text_info.cursor_y;
}

void gettextinfo(struct text_info *info) {
    refresh();
    *info = __text_info;
}

void inittextinfo(void) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(out(), &info)) __text_info.normal_attribute = info.wAttributes;
}

void cputsxy(int x, int y, const char *str) {
    gotoxy(x, y);
    _cputs(str);
}

void putchxy(int x, int y, char ch) {
    gotoxy(x, y);
    _putch(ch);
}

void _setcursortype(int size) {
    // A hidden cursor keeps a size the console accepts.
    CONSOLE_CURSOR_INFO info = {static_cast<DWORD>(size == 0 ? _NORMALCURSOR : size), size != 0};
    SetConsoleCursorInfo(out(), &info);
}

void clreol(void) {
    refresh();
    DWORD written;
    FillConsoleOutputCharacterA(out(), ' ',
                                static_cast<DWORD>(__text_info.screen_width - __text_info.cursor_x + 1),
                                buffer_pos(__text_info.cursor_x, __text_info.cursor_y), &written);
}

// Moves window rows [first, last] (1-based) by `by` rows, filling what they uncover with
// blanks in the layer's colours, then puts the cursor back.
static void shift_rows(int first, int last, int by) {
    SMALL_RECT src = {static_cast<SHORT>(__CONIO_LEFT), static_cast<SHORT>(__CONIO_TOP + first - 1),
                      static_cast<SHORT>(__CONIO_LEFT + __text_info.screen_width - 1),
                      static_cast<SHORT>(__CONIO_TOP + last - 1)};
    CHAR_INFO fill;
    fill.Char.UnicodeChar = 0;
    fill.Char.AsciiChar = ' ';
    fill.Attributes = layer_attribute();
    ScrollConsoleScreenBufferA(out(), &src, nullptr, buffer_pos(1, first + by), &fill);
    SetConsoleCursorPosition(out(), buffer_pos(__text_info.cursor_x, __text_info.cursor_y));
}

void delline(void) {
    refresh();
    shift_rows(__text_info.cursor_y + 1, __text_info.screen_height, -1);
}

void insline(void) {
    refresh();
    shift_rows(__text_info.cursor_y, __text_info.screen_height - 1, 1);
}

// A block of width x height cells that a console array can describe: its 16-bit size holds
// at most 32767 cells a side. A larger block, or an empty one, is no block.
static bool block_size(long long width, long long height) {
    return width > 0 && height > 0 && width <= 0x7FFF && height <= 0x7FFF;
}

// Reads or writes the window-relative rectangle of `width` x `height` cells whose top-left
// cell is (left, top), through a temporary array of console cells. Sizes are 64-bit, so no
// int arguments overflow; the rectangle's corners are cut to the console's 16 bits, and the
// console clips the rectangle to its buffer.
static void block_transfer(int left, int top, long long width, long long height,
                           struct text_cell *cells, bool write) {
    refresh();
    if (!block_size(width, height)) return;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    CHAR_INFO *tmp = static_cast<CHAR_INFO *>(std::malloc(count * sizeof(CHAR_INFO)));
    if (!tmp) return;
    for (std::size_t i = 0; i < count; ++i) {
        tmp[i].Char.UnicodeChar = 0;
        tmp[i].Char.AsciiChar = write ? static_cast<CHAR>(cells[i].character) : ' ';
        tmp[i].Attributes = write ? cells[i].attribute : static_cast<WORD>(LIGHTGRAY);
    }
    COORD size = {static_cast<SHORT>(width), static_cast<SHORT>(height)};
    SMALL_RECT region = {console_coordinate(__CONIO_LEFT, left), console_coordinate(__CONIO_TOP, top),
                         console_coordinate(__CONIO_LEFT, left + width - 1),
                         console_coordinate(__CONIO_TOP, top + height - 1)};
    if (write) {
        WriteConsoleOutputA(out(), tmp, size, COORD{0, 0}, &region);
    } else {
        ReadConsoleOutputA(out(), tmp, size, COORD{0, 0}, &region);
        for (std::size_t i = 0; i < count; ++i) {
            cells[i].character = static_cast<std::uint8_t>(tmp[i].Char.AsciiChar);
            cells[i].attribute = tmp[i].Attributes;
        }
    }
    std::free(tmp);
}

void _conio_gettext(int left, int top, int right, int bottom, struct text_cell *cells) {
    block_transfer(left, top, span(left, right), span(top, bottom), cells, false);
}

void puttext(int left, int top, int right, int bottom, struct text_cell *cells) {
    block_transfer(left, top, span(left, right), span(top, bottom), cells, true);
}

void movetext(int left, int top, int right, int bottom, int destleft, int desttop) {
    const long long width = span(left, right);
    const long long height = span(top, bottom);
    if (!block_size(width, height)) return;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    struct text_cell *block = static_cast<struct text_cell *>(std::malloc(count * sizeof(struct text_cell)));
    if (!block) return;
    block_transfer(left, top, width, height, block, false);
    block_transfer(destleft, desttop, width, height, block, true);
    std::free(block);
}

char *getpass(const char *prompt, char *str) {
    int maximum = static_cast<signed char>(str[0]);
    int count = 0;
    _cputs(prompt);
    refresh();
    int x0 = __text_info.cursor_x;
    int y0 = __text_info.cursor_y;
    for (;;) {
        int k = _getch();
        if (k == 13) break;
        if (k == 8) {
            if (count > 0) {
                --count;
                gotoxy(x0 + count, y0);
                _putch(' ');
            }
            gotoxy(x0 + count, y0);
        } else if (count < maximum) {
            gotoxy(x0 + count, y0);
            _putch('*');
            str[count + 2] = static_cast<char>(k);
            ++count;
        }
    }
    str[1] = static_cast<char>(count);
    str[count + 2] = '\0';
    return str + 2;
}
