// Text through pipes in every locale: the C and POSIX locales and no locale at all count as
// UTF-8; an eight-bit codeset (built with localedef for the test) comes in and goes out as
// its own bytes, '?' standing in for what it cannot say.
#include <gtest/gtest.h>

#include "private_locales.h"
#include "run_program.h"

using testsupport::PrivateLocales;
using testsupport::run_program;
using testsupport::RunOptions;

namespace {

const std::string kPause = "Press any key to continue . . . \n";

// Runs the program at `path` in a locale: a name for LC_ALL, "unset" for none at all, or one
// of the private eight-bit locales. False, and a failure, when this machine could not build
// the locale.
bool run_in(const std::string &locale, const std::string &path, RunOptions o,
            testsupport::RunResult &r) {
    const PrivateLocales &locales = PrivateLocales::get();
    if (locale == "unset") {
        o.env = {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", ""}};  // empty values unset
    } else if (locale.find('_') == std::string::npos || locale == "C.UTF-8") {
        o.env = {{"LC_ALL", locale}};
    } else if (locales.has(locale)) {
        o.env = locales.env(locale);
    } else {
        ADD_FAILURE() << "localedef could not build " << locale;
        return false;
    }
    r = run_program(path, o);
    return true;
}

struct Case {
    std::string locale;
    std::string in;   // a line in the locale's codeset
    std::string out;  // what comes back
};

// echoline reads a line and writes it back: the bytes must survive both ways.
TEST(LocalePipes, TextComesBackByteForByte) {
    const std::string utf8 = "Gr\u00FC\u00DFe \u2554\u2550\u2557 \u263A \u00A7 \u03B1";
    const Case cases[] = {
        {"C", utf8, utf8},
        {"POSIX", utf8, utf8},
        {"unset", utf8, utf8},
        {"C.UTF-8", utf8, utf8},
        // Latin-1 has ü ß §, the euro sign in no form (0xA4 is ¤, without a code).
        {"de_DE.ISO-8859-1", "Gr\xFC\xDF" "e \xA7 \xE9 \xA4", "Gr\xFC\xDF" "e \xA7 \xE9 ?"},
        // KOI8-R has frames, ≤ and ÷, but no Cyrillic letter has a code.
        {"ru_RU.KOI8-R", "\xA5\xA0\xA8 \x98 \x9F \xED\xC9\xD2", "\xA5\xA0\xA8 \x98 \x9F ???"},
        // CP1252 has ƒ and ü; the euro sign has no code.
        {"de_DE.CP1252", "\x83 \xFC \x80", "\x83 \xFC ?"},
    };
    for (const Case &c : cases) {
        RunOptions o;
        o.input = c.in + "\n";
        testsupport::RunResult r;
        if (!run_in(c.locale, testsupport::program_path("echoline"), o, r)) continue;
        EXPECT_EQ(r.status, 0) << c.locale;
        EXPECT_EQ(r.out, c.out + "\n" + kPause) << c.locale;
    }
}

// The probe writes a frame, the smiling face, ä, the controls, ▒ and §.
TEST(LocalePipes, CodePage437GoesOutInTheLocalesCodeset) {
    const std::string utf8 = "\u2554\u2550\u2557 \u263A \u00E4\t\a\b\r\n\u2592\u00A7\n";
    const Case cases[] = {
        {"C", "", utf8},
        {"POSIX", "", utf8},
        {"unset", "", utf8},
        {"C.UTF-8", "", utf8},
        {"de_DE.ISO-8859-1", "", "??? ? \xE4\t\a\b\r\n?\xA7\n"},
        {"ru_RU.KOI8-R", "", "\xA5\xA0\xA8 ? ?\t\a\b\r\n\x91?\n"},
    };
    for (const Case &c : cases) {
        RunOptions o;
        o.args = {"g"};
        testsupport::RunResult r;
        if (!run_in(c.locale, PROBE_PATH, o, r)) continue;
        EXPECT_EQ(r.out, c.out + "end\n") << c.locale;
    }
}

// Typed keys from a pipe in Latin-1: each byte one key, read as its CP437 code.
TEST(LocalePipes, KeysFromAPipeAreReadInTheLocalesCodeset) {
    RunOptions o;
    o.args = {"k", "k", "k"};
    o.input = "\xFC\xE0\xA4";
    testsupport::RunResult r;
    if (!run_in("de_DE.ISO-8859-1", PROBE_PATH, o, r)) return;
    EXPECT_EQ(r.out, "key 129\nkey 133\nkey 63\nend\n") << "ü, à and '?' for ¤";
}

}  // namespace
