// The integer, timing and text output exercises on a terminal: where their text lands, what
// stays of the screen they started on, and that each key wait takes a key of its own.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "pty_harness.h"
#include "screen_checks.h"
#include "run_program.h"

using pty::PtySession;
using pty::screen_matches;
using pty::wait_cursor;
using testsupport::program_path;

namespace {

using ExerciseScreens = pty::ScreenTest;

// Presses one key to end the program and expects it to end normally.
void finish(PtySession &s, const char *key = "k") {
    s.type(key);
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
}

TEST_F(ExerciseScreens, SqrttimeWritesBelowTheShellAndOnItsFixedRows) {
    pty::Options o;
    o.preamble = "$ ./sqrttime\r\n";
    PtySession s(program_path("sqrttime"), o);
    // The pause prompt is 32 characters long; the cursor waits after it.
    ASSERT_TRUE(wait_cursor(s, 32, 13, 30));
    EXPECT_TRUE(screen_matches(s, {
        "\\$ \\./sqrttime",
        "<<<TIME CALCULATION>>>",
        "",
        "How long does it take to calculate 10000 sqrt\\?",
        "difftime1=[0-9]+\\.000 seconds",
        "",
        "difftime2=[0-9]+\\.000 seconds",
        "",
        "",
        "Sulution of sqrt\\(10000\\)=100\\.000",
        "",
        "",
        "",
        "Press any key to continue \\. \\. \\.",
    }));
    // The root lines overwrite each other on one row: the terminal gets frames of changed
    // cells, far less than the 10,000 lines themselves (about 330,000 bytes).
    EXPECT_LT(s.output().size(), 150000u);
    finish(s);
}

TEST_F(ExerciseScreens, HelloLandsOnColumnFiveOfRowFiveWhereverTheCursorWas) {
    const std::string xs(24, 'x');
    struct Case {
        const char *name;
        std::string preamble;
        std::vector<std::string> screen;
    } cases[] = {
        {"empty screen", "", {"", "", "", "", "    Hello World"}},
        {"cursor below earlier lines",
         xs + "\r\n" + xs + "\r\n" + xs + "\r\n" + xs + "\r\n" + xs + "\r\n" + xs + "\r\n" + xs + "\r\n",
         {xs, xs, xs, xs, "xxxxHello Worldxxxxxxxxx", xs, xs}},
        {"cursor far down in a row", "\x1b[20;40H$ ./hello",
         {"", "", "", "", "    Hello World", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
          " {39}\\$ \\./hello"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pty::Options o;
        o.preamble = c.preamble;
        PtySession s(program_path("hello"), o);
        // The line feed after the greeting leaves the cursor at the start of row 6.
        ASSERT_TRUE(wait_cursor(s, 0, 5));
        EXPECT_TRUE(screen_matches(s, c.screen));
        finish(s);
    }
}

TEST_F(ExerciseScreens, SloganShowsOneLinePerKey) {
    pty::Options o;
    o.preamble = "$ earlier output\r\n$ ./slogan\r\n";
    PtySession s(program_path("slogan"), o);
    ASSERT_TRUE(wait_cursor(s, 0, 1));
    EXPECT_TRUE(screen_matches(s, {"C"}));
    s.type("a");
    ASSERT_TRUE(wait_cursor(s, 0, 2));
    EXPECT_TRUE(screen_matches(s, {"C", "ist die"}));
    s.type(" ");
    ASSERT_TRUE(wait_cursor(s, 0, 3));
    EXPECT_TRUE(screen_matches(s, {"C", "ist die", "beste Programmiersprache"}));
    s.update();
    EXPECT_FALSE(s.exited()) << "the third line needs a key of its own";
    finish(s, "\r");
}

TEST_F(ExerciseScreens, SwitchcountIndentsTheExtraLineTwoTabsBelowThreeAndSeven) {
    pty::Options o;
    o.preamble = "$ ./switchcount\r\n";
    PtySession s(program_path("switchcount"), o);
    ASSERT_TRUE(wait_cursor(s, 0, 12));
    const std::string extra = " {16}Bitte einen String ihrer Wahl ausgeben";
    EXPECT_TRUE(screen_matches(s, {"1", "2", "3", extra, "4", "5", "6", "7", extra, "8", "9", "10"}));
    finish(s);
}

TEST_F(ExerciseScreens, ChararraysClearsThenPausesBelowAnEmptyLine) {
    pty::Options o;
    o.preamble = "$ ./chararrays\r\n";
    PtySession s(program_path("chararrays"), o);
    ASSERT_TRUE(wait_cursor(s, 32, 4));
    EXPECT_TRUE(screen_matches(s, {"First Array: 1234567890", "Second Array: 1234567890",
                                   "Third Array: 1234567890", "", "Press any key to continue \\. \\. \\."}));
    finish(s);
}

TEST_F(ExerciseScreens, FactorialsShowTheEchoedNumberAndWaitForAKeyAfterEnter) {
    struct Case {
        const char *program;
        const char *number;
        std::vector<std::string> screen;
        int result_col;  // where the cursor waits for the key
    } cases[] = {
        {"factrec", "12", {"n Fakultaet=12", "n!=479001600"}, 12},
        {"factloop", "12", {"n Fakultaet= 12", "n!=479001600"}, 12},
        {"factrec", "17", {"n Fakultaet=17"}, 0},
        {"factloop", "17", {"n Fakultaet= 17", "n!=-288522240"}, 13},
        {"factrec", "-1", {"n Fakultaet=-1", "ERROR! faculty is denfined for n>=0!"}, 36},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.number);
        PtySession s(program_path(c.program));
        ASSERT_TRUE(s.wait_for_text_at(0, 0, "n Fakultaet="));
        s.type(c.number);
        s.type("\r");
        // The Enter that ends the number is not the key the program waits for.
        ASSERT_TRUE(wait_cursor(s, c.result_col, 1));
        EXPECT_TRUE(screen_matches(s, c.screen));
        s.update();
        EXPECT_FALSE(s.exited());
        finish(s);
    }
}

TEST_F(ExerciseScreens, FloatcastShowsTheHalvesUntilAKeyThenAsksOnAClearedScreen) {
    const std::vector<std::string> prompt = {"BITTE ZAHL EINGEBEN", "", "Zahl="};
    PtySession s(program_path("floatcast"));
    ASSERT_TRUE(wait_cursor(s, 5, 2));
    EXPECT_TRUE(screen_matches(s, prompt));

    s.type("7\r");
    ASSERT_TRUE(wait_cursor(s, 17, 7));
    EXPECT_TRUE(screen_matches(s, {"BITTE ZAHL EINGEBEN", "", "Zahl=7", "", "fzahl2=3\\.000000",
                                   "fzahl2p=3\\.500000", "fzahl2l=3\\.000000", "fzahl2ul=3\\.000000"}));

    s.type("k");
    ASSERT_TRUE(wait_cursor(s, 5, 2));
    EXPECT_TRUE(screen_matches(s, prompt));

    // An unreadable line is dropped, and the question comes again on a cleared screen.
    s.type("abc\r");
    ASSERT_TRUE(s.wait_until([&] { return pty::trimmed(s.row_text(2)) == "Zahl="; }, "a fresh prompt"));
    ASSERT_TRUE(wait_cursor(s, 5, 2));
    EXPECT_TRUE(screen_matches(s, prompt));

    s.type("0\r");
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
}

TEST_F(ExerciseScreens, FloatcastEndsOnEndOfInputAtItsPrompt) {
    PtySession s(program_path("floatcast"));
    ASSERT_TRUE(wait_cursor(s, 5, 2));
    s.ctrl('d');
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
    EXPECT_TRUE(s.modes().echo);
}

}  // namespace
