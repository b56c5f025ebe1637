// The runtime extras the programs call beside the standard library: key input, console
// character output, number formatting and reading, the millisecond clock, drive-letter
// paths, line input.
#ifndef PLATFORM_RUNTIME_H
#define PLATFORM_RUNTIME_H

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "platform/console_api.h"

extern "C" {

// Reads one key without echo and without waiting for a line. Enter gives 13, Backspace 8;
// a key without a character code gives 0 or 224, then its second code on the next call.
// At end of input the program ends with status 0.
PLATFORM_API int _getch(void);

// Non-zero when a key is waiting, so that _getch would not block; 0 at end of input.
PLATFORM_API int _kbhit(void);

// Non-zero when the code the last _getch returned is the prefix of a two-code key (its
// second code comes next), not a typed character with the same code (0, or 224 for α). The
// codes are named in platform/key_codes.h.
PLATFORM_API int platform_key_is_prefix(void);

// Writes one character at the cursor in the current attribute; returns it.
PLATFORM_API int _putch(int c);

// Writes a zero-terminated string at the cursor; returns 0.
PLATFORM_API int _cputs(const char *s);

// Integer to text in radix 2-36 (radix 10 signed, others as unsigned 32-bit); returns buf.
PLATFORM_API char *_itoa(int value, char *buf, int radix);

// Number to text with `digits` significant digits, plain where it fits, exponent form
// otherwise, always with a decimal point (3.0 gives "3."); returns buf.
PLATFORM_API char *_gcvt(double value, int digits, char *buf);

// Decimal text to a number: leading blanks, an optional sign, digits with an optional point
// and fraction, an optional exponent. Reading stops at the first character that does not
// fit; a text without a leading number gives 0, and so do a hexadecimal number, inf and nan.
// A number beyond the double range gives HUGE_VAL with its sign, as strtod does.
PLATFORM_API double platform_atof(const char *text);

// Reads a decimal integer from standard input as scanf("%d") does (blanks skipped, optional
// sign, digits; the first other character stays), except that a number beyond the int range
// gives the nearest int. Returns 1 when a number was read (stored in *value), 0 when the
// input holds something else and EOF at end of input; then *value is left as it was.
PLATFORM_API int scan_int(int *value);

// Reads a word from standard input as scanf("%s") does (blanks skipped, the word ends at the
// next blank, which stays), keeping at most size - 1 characters; the rest of a longer word
// is discarded. Returns 1 when a word was read, EOF at end of input (buf then unchanged).
PLATFORM_API int platform_scan_word(char *buf, std::size_t size);

// Elapsed real time in milliseconds from a monotonic clock.
PLATFORM_API long platform_clock_ms(void);

// Maps a drive-letter path ("C:\dir\file") to a path of this system: drive C is the working
// directory, drive X the directory named by SUITE_DRIVE_X. The rest is code page 437 text:
// it becomes the locale's codeset (UTF-8, also in the C locale; a code another codeset lacks
// becomes '?'). Returns 0
// and writes "" when the drive does not exist or `out` is too small; 1 on success.
PLATFORM_API int platform_map_path(const char *dos_path, char *out, std::size_t out_size);

// fopen on a drive-letter path, mapped as above; NULL with errno ENOENT when the drive does
// not exist.
PLATFORM_API FILE *dos_fopen(const char *dos_path, const char *mode);

// Creates a temporary file as mkstemp does (the template's XXXXXX replaced by the name
// chosen) that is removed if a signal ends the program before platform_forget_temporary.
// One such file at a time. Returns its descriptor, or -1 with errno set.
PLATFORM_API int platform_make_temporary(char *path_template);

// The temporary file has been renamed or removed: a signal no longer removes anything.
PLATFORM_API void platform_forget_temporary(void);

// Reads one line from standard input into buf (at most size - 1 characters, the rest of the
// line is discarded, the line end is not stored). NULL at end of input with nothing read.
PLATFORM_API char *platform_gets(char *buf, std::size_t size);

}  // extern "C"

// `atof` in a program is the platform's decimal conversion. It takes a macro: when optimising,
// the C library's header defines atof inline as strtod, which reads hexadecimal numbers, inf
// and nan, and no later declaration can take that definition back. <cstdlib> is included
// above, so the library's own declarations are never renamed.
#define atof(text) platform_atof(text)

// `gets` as the programs call it, bounded by the array it fills.
template <std::size_t N>
inline char *gets(char (&buf)[N]) {
    return platform_gets(buf, N);
}

// A word into a character array, bounded by the array.
template <std::size_t N>
inline int scan_word(char (&buf)[N]) {
    return platform_scan_word(buf, N);
}

#endif
