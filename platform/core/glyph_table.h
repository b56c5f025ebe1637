// The bytes that show each CP437 code on the terminal, and which codes look alike. Built once
// per view from its style; nothing else decides how a code looks.
#ifndef PLATFORM_GLYPH_TABLE_H
#define PLATFORM_GLYPH_TABLE_H

#include <algorithm>
#include <cstdint>
#include <string>

namespace platform {

struct Codeset;

struct ViewStyle {
    bool utf8 = true;    // glyphs as UTF-8; otherwise in `codeset`, or as ASCII look-alikes
    bool colour = true;  // false: no colour is ever sent (NO_COLOR, a terminal without colours)
    // Without UTF-8: the locale's codeset, read while the glyph table is made (none:
    // look-alikes only).
    const Codeset *codeset = nullptr;
};

struct Glyph {
    char bytes[4];
    std::uint8_t length;
    bool operator==(const Glyph &o) const {
        return length == o.length && std::equal(bytes, bytes + length, o.bytes);
    }
};

struct GlyphTable {
    Glyph glyph[256];              // the bytes that show each code
    std::uint8_t canonical[256];   // the first code with the same look; the space for blanks

    void append(std::string &out, std::uint8_t code) const {
        const Glyph &g = glyph[code];
        if (g.length == 1) {
            out.push_back(g.bytes[0]);
        } else {
            out.append(g.bytes, g.length);
        }
    }
};

// The table for a style: UTF-8 glyphs, or the codeset's bytes, or ASCII look-alikes where
// the codeset lacks a glyph.
GlyphTable make_glyph_table(const ViewStyle &style);

}  // namespace platform

#endif
