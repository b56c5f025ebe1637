// The console interface the text console layer calls: screen-buffer types and functions
// with the original platform's names and meanings, implemented over the platform's model.
#ifndef PLATFORM_CONSOLE_API_H
#define PLATFORM_CONSOLE_API_H

#include <cstdint>

#include "platform/api.h"

typedef void *HANDLE;
typedef int BOOL;
typedef std::uint32_t DWORD;
typedef std::uint16_t WORD;
typedef std::int16_t SHORT;
typedef char CHAR;
typedef std::uint16_t WCHAR;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Handle selectors for GetStdHandle; only standard output has a console behind it.
#define STD_INPUT_HANDLE ((DWORD)-10)
#define STD_OUTPUT_HANDLE ((DWORD)-11)
#define STD_ERROR_HANDLE ((DWORD)-12)
#define INVALID_HANDLE_VALUE ((HANDLE)(std::intptr_t)-1)

struct COORD {
    SHORT X;
    SHORT Y;
};

// Rectangle of buffer coordinates; all four edges are inclusive.
struct SMALL_RECT {
    SHORT Left;
    SHORT Top;
    SHORT Right;
    SHORT Bottom;
};

struct CONSOLE_SCREEN_BUFFER_INFO {
    COORD dwSize;
    COORD dwCursorPosition;
    WORD wAttributes;
    SMALL_RECT srWindow;
    COORD dwMaximumWindowSize;
};

struct CHAR_INFO {
    union {
        WCHAR UnicodeChar;
        CHAR AsciiChar;
    } Char;
    WORD Attributes;
};

struct CONSOLE_CURSOR_INFO {
    DWORD dwSize;  // height of the cursor, percent of the cell (1-100)
    BOOL bVisible;
};

extern "C" {

// The console handle behind standard output, or INVALID_HANDLE_VALUE when there is none.
PLATFORM_API HANDLE GetStdHandle(DWORD which);

// Cursor, current attribute and window (the whole buffer) of the console.
PLATFORM_API BOOL GetConsoleScreenBufferInfo(HANDLE h, CONSOLE_SCREEN_BUFFER_INFO *info);

// Moves the cursor; a position outside the buffer fails and leaves the cursor alone.
PLATFORM_API BOOL SetConsoleCursorPosition(HANDLE h, COORD pos);

// Sets the attribute of characters written afterwards.
PLATFORM_API BOOL SetConsoleTextAttribute(HANDLE h, WORD attribute);

// Sets the attribute of `length` consecutive cells from `at` on (row-major, stops at the
// buffer's end); characters and the cursor stay.
PLATFORM_API BOOL FillConsoleOutputAttribute(HANDLE h, WORD attribute, DWORD length, COORD at,
                                             DWORD *written);

// Writes `length` copies of `c` into consecutive cells from `at` on; attributes stay.
PLATFORM_API BOOL FillConsoleOutputCharacterA(HANDLE h, CHAR c, DWORD length, COORD at,
                                              DWORD *written);

// Moves the cells of `scroll` so its top-left lands on `dest`; the part of the source the
// destination does not cover takes `fill`. Everything is clipped to the buffer (and to
// `clip` when given).
PLATFORM_API BOOL ScrollConsoleScreenBufferA(HANDLE h, const SMALL_RECT *scroll,
                                             const SMALL_RECT *clip, COORD dest,
                                             const CHAR_INFO *fill);

// Copies the cells of `*region` into `buffer` (a bufferSize.X x bufferSize.Y array) from
// `bufferCoord` on. `*region` is clipped to the buffer and reports what was copied.
PLATFORM_API BOOL ReadConsoleOutputA(HANDLE h, CHAR_INFO *buffer, COORD bufferSize,
                                     COORD bufferCoord, SMALL_RECT *region);

// The reverse of ReadConsoleOutputA.
PLATFORM_API BOOL WriteConsoleOutputA(HANDLE h, const CHAR_INFO *buffer, COORD bufferSize,
                                      COORD bufferCoord, SMALL_RECT *region);

// Sets the cursor's height (1-100, else fails) and visibility.
PLATFORM_API BOOL SetConsoleCursorInfo(HANDLE h, const CONSOLE_CURSOR_INFO *info);
PLATFORM_API BOOL GetConsoleCursorInfo(HANDLE h, CONSOLE_CURSOR_INFO *info);

}  // extern "C"

#endif
