// Console character input and output: _getch, _kbhit, _putch, _cputs, and bounded line
// input for the programs' `gets`.
#include <cstdio>
#include <cstring>

#include "platform/runtime.h"
#include "platform/start.h"
#include "session.h"

extern "C" {

void platform_start(void) { platform::start_process(); }

int _getch(void) {
    int k = platform::read_key_or_eof();
    // A negative code means input has ended, and end_of_input is called before the value is
    // returned.
    if (k < 0) platform::end_of_input();
    return k;
}

int _kbhit(void) { return platform::key_waiting() ? 1 : 0; }

int _putch(int c) {
    std::fputc(c, stdout);
    return c;
}

int _cputs(const char *s) {
    std::fputs(s, stdout);
    return 0;
}

char *platform_gets(char *buf, std::size_t size) {
    if (!buf || size == 0) return nullptr;
    std::fflush(stdout);
    std::size_t used = 0;
    int c = std::getc(stdin);
    // End of input before any byte leaves an empty buffer and returns null, while an empty line
    // still returns buf.
    if (c == EOF) {
        buf[0] = '\0';
        return nullptr;
    }
    for (; c != EOF && c != '\n'; c = std::getc(stdin)) {
        // Bytes past size-1 are read and thrown away, so the next call starts on the next line,
        // and one byte stays free for the terminator.
        if (used + 1 < size) buf[used++] = static_cast<char>(c);
    }
    if (used > 0 && buf[used - 1] == '\r') --used;
    buf[used] = '\0';
    return buf;
}

}  // extern "C"
