// The text console layer: positioned, coloured character output on the console behind
// standard output, 1-based window-relative coordinates, colours, blocks, masked input.
#ifndef CONSOLE_CONIO_H
#define CONSOLE_CONIO_H

#include <cstdint>

#include "platform/runtime.h"

// The text-mode colours; bit 0 blue, bit 1 green, bit 2 red, bit 3 intensity.
enum COLORS {
    BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
    DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};

// Cursor shapes for _setcursortype.
#define _NOCURSOR 0
#define _SOLIDCURSOR 100
#define _NORMALCURSOR 20

// Window size, cursor and attributes as last read from the console.
struct text_info {
    std::uint8_t cursor_x;
    std::uint8_t cursor_y;
    std::uint16_t attribute;
    std::uint16_t normal_attribute;
    std::uint8_t screen_width;
    std::uint8_t screen_height;
};

// One cell of a block: character and attribute word.
struct text_cell {
    std::uint8_t character;
    std::uint16_t attribute;
};

void clrscr(void);
void gotoxy(int x, int y);
void textcolor(int color);
void textbackground(int color);
void textattr(int attribute);
void normvideo(void);
void highvideo(void);
void lowvideo(void);
int wherex(void);
int wherey(void);
void gettextinfo(struct text_info *info);
void inittextinfo(void);
void cputsxy(int x, int y, const char *str);
void putchxy(int x, int y, char ch);
void _setcursortype(int size);
void clreol(void);
void delline(void);
void insline(void);
// Block operations on window-relative rectangles with inclusive corners; the array holds
// (right - left + 1) x (bottom - top + 1) cells row by row. Any int corners are safe: an
// empty rectangle, or one wider or taller than 32767 cells, transfers nothing.
void _conio_gettext(int left, int top, int right, int bottom, struct text_cell *cells);
void puttext(int left, int top, int right, int bottom, struct text_cell *cells);
void movetext(int left, int top, int right, int bottom, int destleft, int desttop);
char *getpass(const char *prompt, char *str);

#endif
