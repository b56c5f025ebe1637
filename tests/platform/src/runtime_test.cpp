// The runtime extras: number formatting, drive-letter paths and the clock.
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "core/cp437.h"
#include "run_program.h"

namespace {

// Negative values keep a minus sign only in radix 10. In the other radices they come out as their
// 32-bit two's-complement pattern: -1 gives "ffffffff" in radix 16 and -8 gives "37777777770" in
// radix 8. INT_MIN checks the one value whose negation does not fit in an int.
TEST(Itoa, FormatsInAnyRadix) {
    struct Case {
        int value, radix;
        const char *text;
    } cases[] = {
        {0, 10, "0"},         {123, 10, "123"},   {-42, 10, "-42"},
        {INT_MIN, 10, "-2147483648"}, {INT_MAX, 10, "2147483647"},
        {255, 16, "ff"},      {-1, 16, "ffffffff"}, {5, 2, "101"},
        {35, 36, "z"},        {-8, 8, "37777777770"},
    };
    for (const Case &c : cases) {
        char buf[40];
        EXPECT_STREQ(_itoa(c.value, buf, c.radix), c.text) << c.value << " radix " << c.radix;
    }
    // The buffer starts as "x", so the check shows that radix 1 yields an empty string rather than
    // the leftover text.
    char buf[8] = "x";
    EXPECT_STREQ(_itoa(5, buf, 1), "");
}

// Ten significant digits. A whole number keeps a trailing point, so 3.0 gives "3.". Ten integer
// digits stay fixed (9999999999.), but eleven switch to exponent form with trailing zeros dropped
// (12345678901 gives "1.23456789e+10"). 0.0001 stays fixed while 1e-7 takes an exponent of two
// digits, "1.e-07".
TEST(Gcvt, TenSignificantDigitsWithAPointAlways) {
    struct Case {
        double value;
        const char *text;
    } cases[] = {
        {3.0, "3."},
        {0.5, "0.5"},
        {-2.25, "-2.25"},
        {123456789.0, "123456789."},
        {3.14159265358979, "3.141592654"},
        {1e20, "1.e+20"},
        {1e-7, "1.e-07"},
        {1.5e-7, "1.5e-07"},
        {0.0001, "0.0001"},
        {0.0, "0."},
        {9999999999.0, "9999999999."},
        {12345678901.0, "1.23456789e+10"},
    };
    for (const Case &c : cases) {
        char buf[64];
        EXPECT_STREQ(_gcvt(c.value, 10, buf), c.text) << c.value;
    }
}

// Digits beyond the int range are still all consumed and clamp: "2147483648" gives INT_MAX with
// nothing left. Text that is not a number returns 0 and leaves both the value and the text
// untouched. Whitespace alone, newlines included, returns EOF.
TEST(ScanInt, ReadsLikePercentDButSaturates) {
    struct Case {
        const char *input;
        int result, value;
        const char *rest;
    } cases[] = {
        {"  42\n", 1, 42, "\n"},
        {"-17x", 1, -17, "x"},
        {"+5", 1, 5, ""},
        {"2147483647 ", 1, 2147483647, " "},
        {"2147483648", 1, INT_MAX, ""},
        {"-99999999999999999999999", 1, INT_MIN, ""},
        {"abc", 0, -1, "abc"},
        {"", EOF, -1, ""},
        {"   \n", EOF, -1, ""},
    };
    for (const Case &c : cases) {
        std::string text = c.input;
        FILE *saved = stdin;
        // The empty input reads from /dev/null instead of a memory stream. Either stream is closed
        // and the saved stdin put back at the end of each case.
        stdin = text.empty() ? std::fopen("/dev/null", "r") : fmemopen(text.data(), text.size(), "r");
        int value = -1;
        EXPECT_EQ(scan_int(&value), c.result) << c.input;
        EXPECT_EQ(value, c.value) << c.input;
        std::string rest;
        // Draining the stream shows exactly what scan_int left unread, e.g. "\n" after "  42\n".
        for (int ch; (ch = std::getc(stdin)) != EOF;) rest += static_cast<char>(ch);
        EXPECT_EQ(rest, c.rest) << c.input;
        std::fclose(stdin);
        stdin = saved;
    }
}

// The word buffer holds 5 bytes, so at most four characters. A longer word is cut, and its
// remaining characters up to the next whitespace are consumed: "abcdefgh\nnext" gives "abcd" and
// leaves "\nnext". Leading blanks, tabs and newlines are skipped.
TEST(ScanWord, CutsALongWordAndDropsItsRest) {
    struct Case {
        const char *input;
        int result;
        const char *word;
        const char *rest;
    } cases[] = {
        {"  abc def", 1, "abc", " def"},
        {"abcdefgh\nnext", 1, "abcd", "\nnext"},
        {"abcd", 1, "abcd", ""},
        {"\t\n x", 1, "x", ""},
        {"   \n", EOF, "unch", ""},  // end of input leaves the buffer alone
    };
    for (const Case &c : cases) {
        std::string text = c.input;
        FILE *saved = stdin;
        stdin = fmemopen(text.data(), text.size(), "r");
        // Preset to "unch" so the end-of-input case can show that EOF is returned without writing
        // to the buffer.
        char word[5] = "unch";
        EXPECT_EQ(scan_word(word), c.result) << c.input;
        EXPECT_EQ(std::string(word), c.word) << c.input;
        std::string rest;
        for (int ch; (ch = std::getc(stdin)) != EOF;) rest += static_cast<char>(ch);
        EXPECT_EQ(rest, c.rest) << c.input;
        std::fclose(stdin);
        stdin = saved;
    }
}

// Drive letters match in either case. C maps to the working directory as "./" and D to
// SUITE_DRIVE_D. A name without a drive passes through with backslashes turned into slashes.
TEST(DrivePaths, MapToDirectories) {
    testsupport::TempDir d;
    setenv("SUITE_DRIVE_D", d.path().c_str(), 1);
    // Q is left unset so it acts as a drive with no mapping: the call returns 0 with an empty
    // result.
    unsetenv("SUITE_DRIVE_Q");
    struct Case {
        const char *dos;
        int ok;
        std::string native;
    } cases[] = {
        {"C:\\ndame.txt", 1, "./ndame.txt"},
        {"c:\\sub\\x.txt", 1, "./sub/x.txt"},
        {"C:name", 1, "./name"},
        {"D:\\abc", 1, d.path() + "/abc"},
        {"d:\\a\\b", 1, d.path() + "/a/b"},
        {"Q:\\ndame.txt", 0, ""},
        {"plain.txt", 1, "plain.txt"},
        {"dir\\f", 1, "dir/f"},
    };
    for (const Case &c : cases) {
        char out[512];
        EXPECT_EQ(platform_map_path(c.dos, out, sizeof out), c.ok) << c.dos;
        EXPECT_EQ(std::string(out), c.native) << c.dos;
    }
    // "./long-name" does not fit in four bytes, so the call fails and leaves an empty string, not
    // a cut-off path.
    char tiny[4];
    EXPECT_EQ(platform_map_path("C:\\long-name", tiny, sizeof tiny), 0);
    EXPECT_STREQ(tiny, "");
}

// The drive is looked up at each call. Once SUITE_DRIVE_E is unset, reading the file just written
// and creating a new one both fail with a null stream.
TEST(DrivePaths, OpenOnAMappedDriveAndFailOnAnUnmappedOne) {
    testsupport::TempDir d;
    setenv("SUITE_DRIVE_E", d.path().c_str(), 1);
    FILE *f = dos_fopen("E:\\out.txt", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("hi", f);
    std::fclose(f);
    EXPECT_EQ(d.read("out.txt"), "hi");
    unsetenv("SUITE_DRIVE_E");
    EXPECT_EQ(dos_fopen("E:\\out.txt", "r"), nullptr);
    EXPECT_EQ(dos_fopen("E:\\new.txt", "w"), nullptr);
}

// Only the order is checked: a second reading taken right after is not below the first.
TEST(Clock, CountsMillisecondsForward) {
    long a = platform_clock_ms();
    long b = platform_clock_ms();
    EXPECT_GE(b, a);
}

// Each code is checked against its Unicode code point, a plain ASCII character, and, for every
// code but 0, the reverse lookup. Code 0 shows a space, the same glyph as the space character.
TEST(Cp437, GlyphsAndTheWayBack) {
    struct Case {
        int code;
        char32_t cp;
        char ascii;
    } cases[] = {
        {0, U' ', ' '},    {1, 0x263A, '@'},  {'A', U'A', 'A'},  {21, 0x00A7, 'S'},
        {127, 0x2302, '^'}, {132, 0x00E4, 'a'}, {177, 0x2592, '#'}, {179, 0x2502, '|'},
        {186, 0x2551, '|'}, {196, 0x2500, '-'}, {201, 0x2554, '+'}, {205, 0x2550, '='},
        {255, 0x00A0, ' '},
    };
    for (const Case &c : cases) {
        auto code = static_cast<std::uint8_t>(c.code);
        EXPECT_EQ(platform::cp437_to_unicode(code), c.cp) << c.code;
        EXPECT_EQ(platform::cp437_to_ascii(code), c.ascii) << c.code;
        if (c.code != 0) {
            EXPECT_EQ(platform::unicode_to_cp437(c.cp), c.code) << c.code;
        }
    }
    // A code point with no code in the table gives -1.
    EXPECT_EQ(platform::unicode_to_cp437(0x20AC), -1);  // the euro sign has no code
    char out[4];
    // The return value is the number of UTF-8 bytes written, here 3. Only those three bytes are
    // compared, so no terminator is relied on.
    ASSERT_EQ(platform::cp437_to_utf8(205, out), 3u);
    EXPECT_EQ(std::string(out, 3), "\xE2\x95\x90");
}

}  // namespace
