// The suite's code page 437 table against the C library's own CP437 conversion, and the
// tables of a locale's codeset built from it: which codesets count as UTF-8, each byte's
// code and each code's bytes.
#include "core/codeset.h"
#include "core/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

using platform::Codeset;
using platform::codeset_named;

namespace {

// One iconv conversion of a whole string; false when iconv refuses any part of it.
bool iconv_convert(const char *to, const char *from, const std::string &in, std::string &out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char buf[64];
    char *src = const_cast<char *>(in.data());
    std::size_t src_left = in.size();
    char *dst = buf;
    std::size_t dst_left = sizeof buf;
    const bool ok = iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    out.assign(buf, sizeof buf - dst_left);
    return ok;
}

// The code point that the C library's CP437 gives a byte, or -1.
long iconv_cp437_to_unicode(int code) {
    std::string out;
    if (!iconv_convert("UTF-32LE", "CP437", std::string(1, static_cast<char>(code)), out) ||
        out.size() != 4)
        return -1;
    const auto b = [&](int i) { return static_cast<long>(static_cast<unsigned char>(out[i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// The byte that the C library's CP437 gives a code point, or -1.
int iconv_unicode_to_cp437(char32_t cp) {
    std::string in(4, '\0'), out;
    for (int i = 0; i < 4; ++i) in[i] = static_cast<char>((cp >> (8 * i)) & 0xFF);
    if (!iconv_convert("CP437", "UTF-32LE", in, out) || out.size() != 1) return -1;
    return static_cast<unsigned char>(out[0]);
}

TEST(Cp437, EveryCodeMeansWhatTheCLibrarysCp437Says) {
    // Where the suite differs on purpose: the C library reads these codes as the ASCII
    // controls, the suite shows them as the glyphs the console shows.
    struct Difference {
        int first, last;
        const char *why;
    } differences[] = {
        {0, 0, "code 0 shows as a blank"},
        {1, 31, "the console's glyphs: smiling faces, card suits, arrows, \u00B6 and \u00A7"},
        {127, 127, "the house glyph \u2302"},
    };
    ASSERT_EQ(iconv_cp437_to_unicode('A'), 'A') << "the C library converts no CP437";
    for (int code = 0; code < 256; ++code) {
        const long theirs = iconv_cp437_to_unicode(code);
        const char32_t ours = platform::cp437_to_unicode(static_cast<std::uint8_t>(code));
        const Difference *differs = nullptr;
        for (const Difference &d : differences)
            if (code >= d.first && code <= d.last) differs = &d;
        if (differs) {
            EXPECT_EQ(theirs, code) << "the C library reads " << code << " as a control";
            EXPECT_NE(ours, static_cast<char32_t>(code)) << differs->why;
            EXPECT_EQ(platform::unicode_to_cp437(ours), code == 0 ? ' ' : code) << differs->why;
            continue;
        }
        EXPECT_EQ(static_cast<long>(ours), theirs) << "code " << code;
        EXPECT_EQ(platform::unicode_to_cp437(static_cast<char32_t>(theirs)), code) << "code " << code;
        EXPECT_EQ(iconv_unicode_to_cp437(ours), code) << "code " << code;
    }
}

TEST(Codeset, TheCLocalesAsciiAndUnknownNamesAreUtf8) {
    for (const char *name : {"UTF-8", "utf8", "ANSI_X3.4-1968", "ASCII", "", "NO-SUCH-CODESET"}) {
        const Codeset set = codeset_named(name);
        EXPECT_TRUE(set.utf8) << name;
        EXPECT_EQ(set.from_cp437[0xCD], "\u2550") << name;
        EXPECT_EQ(set.from_cp437[0x01], "\u263A") << name;
    }
    for (const char *name : {"ISO-8859-1", "KOI8-R", "CP1252", "iso88591"})
        EXPECT_FALSE(codeset_named(name).utf8) << name;
}

TEST(Codeset, BytesAndCodesOfEightBitCodesets) {
    struct Case {
        const char *codeset;
        int byte;        // a byte of the codeset
        int code;        // its CP437 code, or -1
        std::string out; // the codeset's bytes for `code` (when code >= 0)
    } cases[] = {
        {"ISO-8859-1", 0xFC, 0x81, "\xFC"},  // ü
        {"ISO-8859-1", 0xDF, 0xE1, "\xDF"},  // ß
        {"ISO-8859-1", 0xA7, 0x15, "\xA7"},  // §, a glyph among the low codes
        {"ISO-8859-1", 0xA4, -1, ""},        // ¤: no CP437 code
        {"ISO-8859-1", 0x85, -1, ""},        // a control of the codeset
        {"KOI8-R", 0xA0, 0xCD, "\xA0"},      // ═: KOI8-R draws frames
        {"KOI8-R", 0x98, 0xF3, "\x98"},      // ≤
        {"KOI8-R", 0xC1, -1, ""},            // Cyrillic а
        {"CP1252", 0x83, 0x9F, "\x83"},      // ƒ
        {"CP1252", 0x80, -1, ""},            // €
    };
    for (const Case &c : cases) {
        const Codeset set = codeset_named(c.codeset);
        EXPECT_EQ(platform::cp437_of_byte(set, static_cast<unsigned char>(c.byte)), c.code)
            << c.codeset << " byte " << c.byte;
        if (c.code >= 0) {
            EXPECT_EQ(set.from_cp437[c.code], c.out) << c.codeset << " code " << c.code;
        }
    }
    // Glyphs a codeset lacks have no bytes: the box drawing in Latin-1, ä in KOI8-R.
    EXPECT_EQ(codeset_named("ISO-8859-1").from_cp437[0xCD], "");
    EXPECT_EQ(codeset_named("KOI8-R").from_cp437[0x84], "");
    EXPECT_EQ(codeset_named("ISO-8859-1").from_cp437['A'], "A");
}

// The low codes are glyphs in the suite and controls in the codeset, so only printable
// ASCII and the bytes from 0x80 up take the way there and back.
TEST(Codeset, EveryByteWithACodeComesBackAsItself) {
    for (const char *name : {"ISO-8859-1", "ISO-8859-15", "KOI8-R", "CP1252", "ISO-8859-7"}) {
        const Codeset set = codeset_named(name);
        int codes = 0;
        for (int byte = 0x20; byte < 256; ++byte) {
            if (byte == 0x7F) continue;
            const int code = platform::cp437_of_byte(set, static_cast<unsigned char>(byte));
            if (code < 0) continue;
            ++codes;
            EXPECT_EQ(set.from_cp437[code], std::string(1, static_cast<char>(byte)))
                << name << " byte " << byte << " code " << code;
        }
        EXPECT_GT(codes, 0x5F) << name << ": printable ASCII and more";
    }
}

}  // namespace
