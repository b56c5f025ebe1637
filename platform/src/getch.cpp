// Console character input and output: _getch, _kbhit, _putch, _cputs, and what a program
// may ask about the key it just read.
#include <cstdio>
#include <cstring>

#include "console.h"
#include "platform/key_bytes.h"
#include "platform/runtime.h"

extern "C" {

int _getch(void) {
    platform::Console &c = platform::console();
    if (c.pending_second >= 0) {
        int second = c.pending_second;
        c.pending_second = -1;
        c.last_was_prefix = false;
        return second;
    }
    platform::Key key;
    if (!platform::read_key(key)) platform::end_of_input();
    c.last_was_prefix = key.kind == platform::Key::kTwoCode;
    if (c.last_was_prefix) c.pending_second = key.second;
    return key.code;
}

int _kbhit(void) {
    if (platform::console().pending_second >= 0) return 1;
    return platform::key_waiting() ? 1 : 0;
}

int platform_key_is_prefix(void) { return platform::console().last_was_prefix ? 1 : 0; }

int _putch(int c) {
    std::fputc(c, stdout);
    return c;
}

int _cputs(const char *s) {
    std::fputs(s, stdout);
    return 0;
}

std::size_t platform_take_key_bytes(char *out, std::size_t size) {
    platform::Console &c = platform::console();
    if (!out || !c.terminal) return 0;
    std::string raw = c.terminal->take_raw();
    std::size_t n = std::min(size, raw.size());
    std::memcpy(out, raw.data(), n);
    return n;
}

}  // extern "C"
