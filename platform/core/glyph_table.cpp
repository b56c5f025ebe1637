// The glyph of every CP437 code for a view's style, and the canonical code of each look.
#include "core/glyph_table.h"

#include "core/codeset.h"
#include "core/cp437.h"

namespace platform {

GlyphTable make_glyph_table(const ViewStyle &style) {
    constexpr std::uint8_t kBlank = ' ';
    GlyphTable t{};
    for (int code = 0; code < 256; ++code) {
        auto c = static_cast<std::uint8_t>(code);
        Glyph &g = t.glyph[code];
        const std::string *in_set = style.codeset ? &style.codeset->from_cp437[code] : nullptr;
        if (style.utf8) {
            g.length = static_cast<std::uint8_t>(cp437_to_utf8(c, g.bytes));
        } else if (in_set && !in_set->empty() && in_set->size() <= sizeof g.bytes) {
            in_set->copy(g.bytes, in_set->size());
            g.length = static_cast<std::uint8_t>(in_set->size());
        } else {
            g.bytes[0] = cp437_to_ascii(c);
            g.length = 1;
        }
        t.canonical[code] = c;
    }
    // Codes that look the same are the same to the view's copy of the terminal, so they are
    // never repainted over each other.
    for (int code = 0; code < 256; ++code)
        for (int earlier = 0; earlier < code; ++earlier)
            if (t.glyph[earlier] == t.glyph[code]) {
                t.canonical[code] = t.canonical[earlier];
                break;
            }
    // The blank is canonically the space, whichever code comes first.
    for (int code = 0; code < 256; ++code)
        if (t.glyph[code] == t.glyph[kBlank]) t.canonical[code] = kBlank;
    return t;
}

}  // namespace platform
