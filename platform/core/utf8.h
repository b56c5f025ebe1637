// Decoding UTF-8 one character at a time, for everything that arrives as text (keys from a
// terminal, standard input from a pipe).
#ifndef PLATFORM_UTF8_H
#define PLATFORM_UTF8_H

#include <cstddef>

namespace platform {

// What the bytes at the start of a buffer hold.
struct Utf8Step {
    enum Kind {
        kChar,       // a whole character: `cp`, `len` bytes
        kInvalid,    // the first byte starts no character (or a broken one): drop `len` = 1
        kIncomplete  // the start of a character whose remaining bytes have not come yet
    } kind;
    char32_t cp;
    std::size_t len;
};

// Decodes the character at data[0] (n > 0). Overlong forms, surrogates and code points past
// U+10FFFF are invalid.
Utf8Step utf8_step(const char *data, std::size_t n);

}  // namespace platform

#endif
