// platform_gets: bounded line input for the programs' `gets`.
#include <cstdio>

#include "platform/runtime.h"

// Flushes stdout, then reads one line, keeping at most size-1 bytes and dropping the rest, the
// newline and a final CR; null only when input ends before any byte.
extern "C" char *platform_gets(char *buf, std::size_t size) {
    if (!buf || size == 0) return nullptr;
    std::fflush(stdout);
    std::size_t used = 0;
    int c = std::getc(stdin);
    if (c == EOF) {
        buf[0] = '\0';
        return nullptr;
    }
    for (; c != EOF && c != '\n'; c = std::getc(stdin)) {
        if (used + 1 < size) buf[used++] = static_cast<char>(c);
    }
    if (used > 0 && buf[used - 1] == '\r') --used;
    buf[used] = '\0';
    return buf;
}
