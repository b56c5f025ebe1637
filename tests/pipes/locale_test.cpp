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

using Env = std::vector<std::pair<std::string, std::string>>;

const std::string kPause = "Press any key to continue . . . \n";

// The environment of a locale: a name for LC_ALL, "unset" for none at all, or one of the
// private eight-bit locales. Empty values unset a variable.
Env locale_env(const std::string &locale) {
    if (locale == "unset") return {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", ""}};
    if (locale.find('_') != std::string::npos && locale != "C.UTF-8")
        return PrivateLocales::get().env(locale);
    return {{"LC_ALL", locale}};
}

bool available(const std::string &locale) {
    return locale.find('_') == std::string::npos || PrivateLocales::get().has(locale);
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
        if (!available(c.locale)) {
            ADD_FAILURE() << "localedef could not build " << c.locale;
            continue;
        }
        RunOptions o;
        o.input = c.in + "\n";
        o.env = locale_env(c.locale);
        auto r = run_program(testsupport::program_path("echoline"), o);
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
        if (!available(c.locale)) {
            ADD_FAILURE() << "localedef could not build " << c.locale;
            continue;
        }
        RunOptions o;
        o.args = {"g"};
        o.env = locale_env(c.locale);
        auto r = run_program(PROBE_PATH, o);
        EXPECT_EQ(r.out, c.out + "end\n") << c.locale;
    }
}

// Typed keys from a pipe in Latin-1: each byte one key, read as its CP437 code.
TEST(LocalePipes, KeysFromAPipeAreReadInTheLocalesCodeset) {
    if (!PrivateLocales::get().has("de_DE.ISO-8859-1")) GTEST_SKIP() << "no localedef";
    RunOptions o;
    o.args = {"k", "k", "k"};
    o.input = "\xFC\xE0\xA4";
    o.env = locale_env("de_DE.ISO-8859-1");
    auto r = run_program(PROBE_PATH, o);
    EXPECT_EQ(r.out, "key 129\nkey 133\nkey 63\nend\n") << "ü, à and '?' for ¤";
}

}  // namespace
