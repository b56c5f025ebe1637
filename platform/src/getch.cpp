// Console character input and output: _getch, _kbhit, _putch, _cputs, and what a program
// may ask about the key it just read.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "console.h"
#include "platform/key_bytes.h"
#include "platform/runtime.h"

extern "C" {

int _getch(void) {
    int code;
    if (!platform::standard_input().next_code(code)) platform::end_of_input();
    return code;
}

int _kbhit(void) { return platform::standard_input().key_waiting() ? 1 : 0; }

int platform_key_is_prefix(void) {
    return platform::standard_input().last_code_was_prefix() ? 1 : 0;
}

int _putch(int c) {
    std::fputc(c, stdout);
    return c;
}

int _cputs(const char *s) {
    std::fputs(s, stdout);
    return 0;
}

std::size_t platform_take_key_bytes(char *out, std::size_t size) {
    if (!out) return 0;
    const std::string &bytes = platform::standard_input().last_key_bytes();
    const std::size_t n = std::min(size, bytes.size());
    std::memcpy(out, bytes.data(), n);
    return n;
}

}  // extern "C"
