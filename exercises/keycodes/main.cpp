// keycodes: shows the code (or pair of codes) each key delivers to the programs of the
// suite, and the bytes the terminal sent for it, so a user can check their terminal.
#include <cstdio>

#include "platform/key_bytes.h"
#include "platform/runtime.h"

namespace {

struct KeyName {
    int prefix, code;
    const char *name;
};

// Keys without a character: a prefix (0 or 224) and a second code.
const KeyName kTwoCodeKeys[] = {
    {224, 72, "Up"},     {224, 80, "Down"},    {224, 75, "Left"},   {224, 77, "Right"},
    {224, 71, "Home"},   {224, 79, "End"},     {224, 73, "PgUp"},   {224, 81, "PgDn"},
    {224, 82, "Insert"}, {224, 83, "Delete"},  {224, 133, "F11"},   {224, 134, "F12"},
    {0, 59, "F1"},       {0, 60, "F2"},        {0, 61, "F3"},       {0, 62, "F4"},
    {0, 63, "F5"},       {0, 64, "F6"},        {0, 65, "F7"},       {0, 66, "F8"},
    {0, 67, "F9"},       {0, 68, "F10"},       {0, 3, "Ctrl-@"},
};

const char *two_code_name(int prefix, int code) {
    for (const KeyName &k : kTwoCodeKeys)
        if (k.prefix == prefix && k.code == code) return k.name;
    return "?";
}

// The name of a key of one code, into name (at least 16 bytes).
void one_code_name(int code, char *name) {
    switch (code) {
    case 8: std::snprintf(name, 16, "Backspace"); break;
    case 9: std::snprintf(name, 16, "Tab"); break;
    case 13: std::snprintf(name, 16, "Enter"); break;
    case 27: std::snprintf(name, 16, "Escape"); break;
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
        if ((code == 0 || code == 224) && platform_key_is_prefix()) second = _getch();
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
