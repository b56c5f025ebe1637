// The glyph table for each style: the bytes that show a code in UTF-8, in an eight-bit
// codeset or as ASCII look-alikes, and codes that look alike sharing one canonical code.
#include "core/glyph_table.h"

#include <gtest/gtest.h>

#include <string>

#include "core/codeset.h"

using platform::GlyphTable;
using platform::ViewStyle;

// Every code whose glyph is blank must have this as its canonical code.
constexpr std::uint8_t kSpace = ' ';

namespace {

// Appends each code's glyph in turn. The cast to uint8_t keeps codes from 0x80 up from turning
// negative when char is signed.
std::string shown(const GlyphTable &t, const std::string &codes) {
    std::string out;
    for (char c : codes) t.append(out, static_cast<std::uint8_t>(c));
    return out;
}

// The expected strings below list the glyphs of these seven codes in this order.
const std::string kBox = "\xC9\xCD\xBB\xBA\x01\xB1\x84";  // frame corners and sides, face, shade, ä

// The utf8 flag and the optional codeset together choose the style. Where the codeset lacks a
// glyph, the ASCII look-alike is used. For KOI8-R, the frames and shade come out as KOI8-R bytes,
// but the face falls back to '@' and ä to 'a'.
TEST(GlyphTable, EachStyleShowsTheCodesInItsOwnBytes) {
    const platform::Codeset latin1 = platform::codeset_named("ISO-8859-1");
    const platform::Codeset koi8 = platform::codeset_named("KOI8-R");
    struct Case {
        bool utf8;
        const platform::Codeset *codeset;
        std::string want;
        const char *what;
    } cases[] = {
        {true, nullptr, "\u2554\u2550\u2557\u2551\u263A\u2592\u00E4", "UTF-8"},
        {false, nullptr, "+=+|@#a", "ASCII look-alikes"},
        {false, &latin1, "+=+|@#\xE4", "Latin-1 has the letter only"},
        {false, &koi8, "\xA5\xA0\xA8\xA1@\x91" "a", "KOI8-R has the frames and the shade"},
    };
    for (const Case &c : cases) {
        ViewStyle style;
        style.utf8 = c.utf8;
        style.codeset = c.codeset;
        EXPECT_EQ(shown(platform::make_glyph_table(style), kBox), c.want) << c.what;
    }
}

TEST(GlyphTable, PlainAsciiIsShownAsItIsInEveryStyle) {
    const platform::Codeset latin1 = platform::codeset_named("ISO-8859-1");
    const std::string text = "Hello, world! 0123 ~{}";
    for (bool utf8 : {true, false}) {
        for (const platform::Codeset *set : {static_cast<const platform::Codeset *>(nullptr), &latin1}) {
            ViewStyle style;
            style.utf8 = utf8;
            style.codeset = set;
            EXPECT_EQ(shown(platform::make_glyph_table(style), text), text) << utf8;
        }
    }
}

// In the ASCII style, every code's canonical code must show the same glyph as the code itself.
// Blank glyphs map to the space. Any other glyph maps to the lowest code that has that look, so
// canonical[code] is never above code.
TEST(GlyphTable, CodesThatLookAlikeShareTheFirstOneAndBlanksTheSpace) {
    ViewStyle ascii;
    ascii.utf8 = false;
    const GlyphTable t = platform::make_glyph_table(ascii);
    // Both top corners of a double frame are '+' without UTF-8: one look, one code.
    EXPECT_EQ(t.canonical[0xBB], t.canonical[0xC9]);
    EXPECT_EQ(t.glyph[t.canonical[0xBB]], t.glyph[0xBB]);
    for (int code = 0; code < 256; ++code) {
        const std::uint8_t c = t.canonical[code];
        EXPECT_TRUE(t.glyph[c] == t.glyph[code]) << code << ": the canonical code looks the same";
        if (t.glyph[code] == t.glyph[kSpace]) {
            EXPECT_EQ(c, kSpace) << code << " is a blank";
        } else {
            EXPECT_LE(c, code) << code << ": the first code of its look";
        }
    }
    // The default ViewStyle is expected here to be the UTF-8 one, where the two corners look
    // different.
    const GlyphTable utf8 = platform::make_glyph_table(ViewStyle{});
    EXPECT_NE(utf8.canonical[0xBB], utf8.canonical[0xC9]) << "in UTF-8 they differ";
    EXPECT_EQ(utf8.canonical[0x41], 0x41) << "a letter is its own look";
}

}  // namespace
