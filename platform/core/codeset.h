// The codeset of the user's locale as the rest of the platform needs it: UTF-8, or a codeset
// of single bytes given by two tables (its bytes to code page 437 codes, and back).
#ifndef PLATFORM_CODESET_H
#define PLATFORM_CODESET_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/input_text.h"

namespace platform {

// The bytes of each CP437 code's glyph, in UTF-8.
using GlyphBytes = std::array<std::string, 256>;
GlyphBytes utf8_glyph_bytes();

// The most bytes a codeset spells one code with.
constexpr std::size_t kMostGlyphBytes = 16;

// As built, UTF-8.
struct Codeset {
    bool utf8 = true;
    // Bytes from 0x80 up, in a codeset other than UTF-8 (ASCII is always itself).
    ByteTable to_cp437 = identity_byte_table();
    // The codeset's bytes for each CP437 code's glyph; empty where the codeset lacks it.
    GlyphBytes from_cp437 = utf8_glyph_bytes();
};

// The codeset of the given name (as nl_langinfo's CODESET or a locale name's part after the
// dot spell it), built once through the C library's own conversion. UTF-8, ASCII (the codeset
// of the C and POSIX locales), an empty name and a name the C library does not know all give
// UTF-8: terminals and files today speak it.
Codeset codeset_named(const std::string &name);

// The CP437 code of a byte read in the codeset, or -1 where it has none.
inline int cp437_of_byte(const Codeset &set, unsigned char byte) {
    return byte < 0x80 ? byte : set.to_cp437[byte];
}

}  // namespace platform

#endif
