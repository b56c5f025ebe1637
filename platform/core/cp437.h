// The suite's character set, code page 437: each code's Unicode glyph, its ASCII look-alike,
// and the way back from Unicode to a code.
#ifndef PLATFORM_CP437_H
#define PLATFORM_CP437_H

#include <cstddef>
#include <cstdint>


namespace platform {

// The Unicode code point shown for a CP437 code (code 0 shows as a blank).
char32_t cp437_to_unicode(std::uint8_t code);

// The code's glyph as UTF-8 into out (at least 4 bytes); returns the length.
std::size_t cp437_to_utf8(std::uint8_t code, char *out);

// A printable ASCII character that looks like the code, for terminals without UTF-8.
char cp437_to_ascii(std::uint8_t code);

// The CP437 code of a Unicode code point, or -1 when the set has none. ASCII maps to itself.
int unicode_to_cp437(char32_t cp);

}  // namespace platform

#endif
