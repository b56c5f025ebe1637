// keycodes: shows the code (or pair of codes) each key delivers to the programs of the
// suite, and the bytes the terminal sent for that key, so a user can check their terminal.
#include <cstdio>

#include "platform/key_bytes.h"
#include "platform/key_codes.h"
#include "platform/runtime.h"

namespace {

struct KeyName {
    int prefix, code;
    const char *name;
};

// Keys without a character: a prefix and a second code.
const KeyName kTwoCodeKeys[] = {
    {keycode::kExtendedPrefix, keycode::kUp, "Up"},
    {keycode::kExtendedPrefix, keycode::kDown, "Down"},
    {keycode::kExtendedPrefix, keycode::kLeft, "Left"},
    {keycode::kExtendedPrefix, keycode::kRight, "Right"},
    {keycode::kExtendedPrefix, keycode::kHome, "Home"},
    {keycode::kExtendedPrefix, keycode::kEnd, "End"},
    {keycode::kExtendedPrefix, keycode::kPageUp, "PgUp"},
    {keycode::kExtendedPrefix, keycode::kPageDown, "PgDn"},
    {keycode::kExtendedPrefix, keycode::kInsert, "Insert"},
    {keycode::kExtendedPrefix, keycode::kDelete, "Delete"},
    {keycode::kExtendedPrefix, keycode::kF11, "F11"},
    {keycode::kExtendedPrefix, keycode::kF12, "F12"},
    {keycode::kFunctionPrefix, keycode::kF1, "F1"},
    {keycode::kFunctionPrefix, keycode::kF1 + 1, "F2"},
    {keycode::kFunctionPrefix, keycode::kF1 + 2, "F3"},
    {keycode::kFunctionPrefix, keycode::kF1 + 3, "F4"},
    {keycode::kFunctionPrefix, keycode::kF1 + 4, "F5"},
    {keycode::kFunctionPrefix, keycode::kF1 + 5, "F6"},
    {keycode::kFunctionPrefix, keycode::kF1 + 6, "F7"},
    {keycode::kFunctionPrefix, keycode::kF1 + 7, "F8"},
    {keycode::kFunctionPrefix, keycode::kF1 + 8, "F9"},
    {keycode::kFunctionPrefix, keycode::kF10, "F10"},
    {keycode::kFunctionPrefix, keycode::kCtrlAt, "Ctrl-@"},
};

const char *two_code_name(int prefix, int code) {
    for (const KeyName &k : kTwoCodeKeys)
        if (k.prefix == prefix && k.code == code) return k.name;
    return "?";
}

// The name of a key of one code, into name (at least 16 bytes).
void one_code_name(int code, char *name) {
    switch (code) {
    case keycode::kBackspace: std::snprintf(name, 16, "Backspace"); break;
    case keycode::kTab: std::snprintf(name, 16, "Tab"); break;
    case keycode::kEnter: std::snprintf(name, 16, "Enter"); break;
    case keycode::kEscape: std::snprintf(name, 16, "Escape"); break;
    case 32: std::snprintf(name, 16, "Space"); break;
    default:
        if (code < 32) {
            std::snprintf(name, 16, "Ctrl-%c", code + 64);
        } else {
            std::snprintf(name, 16, "'%c'", code);
        }
    }
}

// The bytes as hex, then readable: ESC, ^X for controls, the character otherwise.
void print_bytes(const char *bytes, std::size_t n) {
    if (n == 0) {
        std::printf("(none)");
        return;
    }
    for (std::size_t i = 0; i < n; ++i) std::printf("%02x ", static_cast<unsigned char>(bytes[i]));
    std::printf(" ");
    for (std::size_t i = 0; i < n; ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x1b) {
            std::printf("ESC ");
        } else if (b < 32) {
            std::printf("^%c ", b + 64);
        } else if (b == 127) {
            std::printf("DEL ");
        } else if (b < 127) {
            std::printf("%c ", b);
        } else {
            std::printf(". ");
        }
    }
}

}  // namespace

int main() {
    std::printf("keycodes: the code or codes each key delivers, and the bytes the terminal sent.\n");
    std::printf("Press keys to see them. Press q twice, or Ctrl-C, to quit.\n\n");
    int last = -1;
    for (;;) {
        int code = _getch();
        int second = -1;
        // A key of two codes; a typed character with the prefix's code (α) is one key.
        if (platform_key_is_prefix()) second = _getch();
        char bytes[64];
        std::size_t n = platform_take_key_bytes(bytes, sizeof bytes);
        if (second >= 0) {
            std::printf("codes %3d %3d  %-10s", code, second, two_code_name(code, second));
        } else {
            char name[16];
            one_code_name(code, name);
            std::printf("code  %3d      %-10s", code, name);
        }
        std::printf("  bytes: ");
        print_bytes(bytes, n);
        std::printf("\n");
        if (code == 'q' && second < 0 && last == 'q') break;
        last = second < 0 ? code : -1;
    }
    return 0;
}
