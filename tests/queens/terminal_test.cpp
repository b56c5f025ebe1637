// queens in a pseudo-terminal, read back as a user sees it: the frame and its colours, the
// dialogs, runs with their status panel, single-step viewing, saving, and every way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "pty_harness.h"
#include "private_locales.h"
#include "run_program.h"

using pty::Key;
using pty::PtySession;
using testsupport::program_path;
using testsupport::TempDir;

namespace {

namespace fs = std::filesystem;

// Glyphs of the CP437 codes the program draws.
const char kDoubleH[] = "\u2550";  // 205
// Glyph of code 186, as the pseudo-terminal's cell holds it in UTF-8.
const char kDoubleV[] = "\u2551";  // 186
const char kSingleH[] = "\u2500";  // 196
const char kSingleV[] = "\u2502";  // 179
const char kShade[] = "\u2592";    // 177
// Code 1 appears as the white smiling face.
const char kQueen[] = "\u263A";    // 1

// Each test starts the program in a pseudo-terminal of its own and compares the decoded cell texts
// and their foreground colours.
class QueensTerminal : public ::testing::Test {
protected:
    // The glyph constants are UTF-8, and the test process runs under a UTF-8 locale as well.
    void SetUp() override { std::setlocale(LC_ALL, "C.UTF-8"); }

    // queens in its own temporary working directory (drive C), drive Q unmapped.
    // Variables in `env` with an empty value are unset.
    std::unique_ptr<PtySession> start(std::vector<std::pair<std::string, std::string>> env = {}) {
        // Starts the session in the temporary directory, which the program uses as drive C, so
        // saved files land there.
        pty::Options o;
        o.cwd = dir.path();
        // With SUITE_DRIVE_Q unset, Q: maps nowhere; the saving test relies on that to get a write
        // error.
        o.unset_env("SUITE_DRIVE_Q");
        for (auto &e : env) {
            // An empty value unsets the variable, so a case can remove LC_ALL, LC_CTYPE and LANG.
            if (e.second.empty()) o.unset_env(e.first);
            else o.set_env(e.first, e.second);
        }
        auto s = std::make_unique<PtySession>(program_path("queens"), o);
        // These calls go straight to the session and take 0-based positions, so (53, 23) is column
        // 54, row 24; waiting for the time field and the Exit label means later keys reach a fully
        // drawn main menu.
        EXPECT_TRUE(s->wait_for_text_at(53, 23, "Calctime=0.000 sec"));
        EXPECT_TRUE(s->wait_for_text_at(46, 1, "<E>xit"));
        return s;
    }
    TempDir dir;
};

// Cells by the program's own 1-based (column, row).
pty::Cell at(const PtySession &s, int x, int y) { return s.cell(x - 1, y - 1); }
// The harness counts from 0; these helpers take the program's 1-based positions and subtract one.
std::string text(const PtySession &s, int x, int y, int length) { return s.text_at(x - 1, y - 1, length); }
::testing::AssertionResult wait_text(PtySession &s, int x, int y, const std::string &t,
                                     double timeout_seconds = -1) {
    // A negative timeout is passed on for the harness to handle.
    return s.wait_for_text_at(x - 1, y - 1, t, timeout_seconds);
}

// The settings that options sets up: keys typed in the open dialog, then '5'.
void set_options(PtySession &s, const std::string &keys) {
    // Waits for the dialog's last item, so the keys that follow are read by the open dialog.
    s.type("o");
    ASSERT_TRUE(wait_text(s, 2, 10, "(5) - Exit Options"));
    // Calculate shows again only once '5' has closed the dialog.
    s.type(keys + "5");
    ASSERT_TRUE(wait_text(s, 5, 2, "<C>alculate"));
}

// Both work panels hold nothing.
::testing::AssertionResult panels_blank(const PtySession &s) {
    // Left panel columns 2 to 39, right panel 41 to 79, rows 4 to 20; a failure carries a dump of
    // the screen.
    for (int y = 4; y <= 20; ++y) {
        if (text(s, 2, y, 38) != std::string(38, ' ') || text(s, 41, y, 39) != std::string(39, ' '))
            return ::testing::AssertionFailure() << "row " << y << " is not blank\n" << s.dump();
    }
    return ::testing::AssertionSuccess();
}

// The terminal is as the shell left it: line mode, echo, signals, cursor shown.
::testing::AssertionResult terminal_restored(const PtySession &s) {
    // Echo, canonical mode, signals, a visible cursor and autowrap must all be on again.
    pty::Modes m = s.modes();
    if (m.echo && m.icanon && m.isig && s.cursor().visible && s.autowrap())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "echo " << m.echo << " icanon " << m.icanon << " isig "
                                         << m.isig << " cursor " << s.cursor().visible
                                         << " autowrap " << s.autowrap();
}

// The start screen as drawn, read back through the terminal.
TEST_F(QueensTerminal, StartScreenFrameMenuAndStatusPanel) {
    auto s = start();
    struct Glyph {
        int x, y;
        const char *text;
    } frame[] = {
        {1, 1, "\u2554"},  {80, 1, "\u2557"},  {1, 25, "\u255A"},  {80, 25, "\u255D"},
        {1, 3, "\u2560"},  {1, 21, "\u2560"},  {80, 3, "\u2563"},  {80, 21, "\u2563"},
        {20, 2, kSingleV}, {40, 2, kSingleV}, {60, 2, kSingleV}, {27, 22, kSingleV},
        {53, 22, kSingleV}, {27, 24, kSingleV}, {53, 24, kSingleV},
        {1, 23, kDoubleV}, {80, 23, kDoubleV}, {40, 3, kDoubleH}, {40, 21, kDoubleH},
        {27, 23, kSingleH}, {53, 23, kSingleH},
    };
    for (const Glyph &g : frame) {
        EXPECT_EQ(at(*s, g.x, g.y).text, g.text) << g.x << "," << g.y;
        // Frame glyphs are checked in foreground 9 as well.
        EXPECT_EQ(at(*s, g.x, g.y).fg, 9) << g.x << "," << g.y;
    }
    // The dividers' columns are skipped; row 3 at column 40 is covered by the list above.
    for (int x = 2; x <= 79; ++x) {
        if (x == 20 || x == 40 || x == 60) continue;
        for (int y : {1, 3, 21, 25}) {
            EXPECT_EQ(at(*s, x, y).text, kDoubleH) << x << "," << y;
            EXPECT_EQ(at(*s, x, y).fg, 9) << x << "," << y;
        }
        EXPECT_EQ(at(*s, x, 23).text, kSingleH) << x;
    }
    // Rows 3 and 21 hold the junctions, not the plain side.
    for (int y = 2; y <= 24; ++y) {
        if (y == 3 || y == 21) continue;
        EXPECT_EQ(at(*s, 1, y).text, kDoubleV) << y;
        EXPECT_EQ(at(*s, 80, y).text, kDoubleV) << y;
        EXPECT_EQ(at(*s, 80, y).fg, 9) << y;
    }
    // The panel divider fills rows 4 to 20 of column 40.
    for (int y = 4; y <= 20; ++y) EXPECT_EQ(at(*s, 40, y).text, kSingleV) << y;

    struct Text {
        int x, y;
        std::string text;
    } texts[] = {
        {5, 2, "<C>alculate"},      {25, 2, "<O>ptions"},       {47, 2, "<E>xit"},
        {2, 22, "Bordersize=8 x 8"}, {28, 22, "Singlestep=no"}, {54, 22, "Save=no"},
        {2, 24, "File=C:\\ndame.txt"}, {28, 24, "Solutions=0"}, {54, 24, "Calctime=0.000 sec"},
    };
    for (const Text &t : texts) {
        // Each text is also checked cell by cell for colour 10.
        EXPECT_EQ(text(*s, t.x, t.y, static_cast<int>(t.text.size())), t.text);
        for (int x = t.x; x < t.x + static_cast<int>(t.text.size()); ++x)
            EXPECT_EQ(at(*s, x, t.y).fg, 10) << t.text << " at " << x;
    }
    // The start screen shows nothing in either work panel.
    EXPECT_TRUE(panels_blank(*s));
}

// In the C locale and with no locale variables the box glyphs still come out as UTF-8, as the
// cases expect; in a Latin-1 locale the program draws ASCII substitutes instead.
TEST_F(QueensTerminal, TheFrameFollowsTheLocalesCodeset) {
    const testsupport::PrivateLocales &locales = testsupport::PrivateLocales::get();
    // The Latin-1 locale is built privately, and the test stops if it could not be made.
    ASSERT_TRUE(locales.has("de_DE.ISO-8859-1")) << "localedef could not build the locale";
    struct Case {
        const char *what;
        std::vector<std::pair<std::string, std::string>> env;
        const char *corner, *line, *side, *shade, *queen;
    } cases[] = {
        {"C", {{"LC_ALL", "C"}}, "\u2554", kDoubleH, kDoubleV, kShade, kQueen},
        {"no locale", {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", ""}}, "\u2554", kDoubleH, kDoubleV,
         kShade, kQueen},
        {"Latin-1", locales.env("de_DE.ISO-8859-1"), "+", "=", "|", "#", "@"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto s = start(c.env);
        EXPECT_EQ(at(*s, 1, 1).text, c.corner);
        EXPECT_EQ(at(*s, 2, 1).text, c.line);
        EXPECT_EQ(at(*s, 1, 2).text, c.side);
        // Four queens, one step: the first solution's queen B4 stands at (56, 6).
        set_options(*s, "111112");
        s->type("c");
        ASSERT_TRUE(wait_text(*s, 12, 10, "(Any Key) - Go on"));
        EXPECT_EQ(at(*s, 56, 6).text, c.queen);
        // (58, 6) is row 0, column 3 of the size-4 board: an odd square with no queen, so it shows
        // the shade glyph.
        EXPECT_EQ(at(*s, 58, 6).text, c.shade);
        // Only the Latin-1 case must send ASCII alone; the other cases send UTF-8.
        if (std::string(c.what) == "Latin-1") {
            const std::string &out = s->output();
            EXPECT_TRUE(std::all_of(out.begin(), out.end(),
                                    [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
                << "nothing but ASCII: Latin-1 has none of these glyphs, and UTF-8 is no Latin-1";
        }
    }
}

// The menu takes lower-case keys only: none of "CO1E" does anything, so the options opened by 'o'
// still show size 8 and the time field still reads 0.000.
TEST_F(QueensTerminal, MenuIgnoresUpperCaseAndExitClearsTheScreen) {
    auto s = start();
    // Were any of these taken, the run or the options would change what follows.
    s->type("CO1E");
    s->type("o");
    ASSERT_TRUE(wait_text(*s, 2, 5, "(1) - Bordersize"));
    EXPECT_EQ(text(*s, 2, 22, 16), "Bordersize=8 x 8");
    EXPECT_EQ(text(*s, 54, 24, 18), "Calctime=0.000 sec");
    // The Calculate label is blank while the options dialog is open.
    EXPECT_EQ(text(*s, 5, 2, 11), std::string(11, ' '));
    s->type("5");
    ASSERT_TRUE(wait_text(*s, 5, 2, "<C>alculate"));
    s->type("e");
    ASSERT_TRUE(s->wait_exit());
    EXPECT_EQ(s->exit_status(), 0);
    // A normal exit clears every row and ends with status 0.
    for (int r = 0; r < s->rows(); ++r) EXPECT_EQ(s->row_text(r), std::string(80, ' ')) << r;
    EXPECT_TRUE(terminal_restored(*s));
}

// Each '1' moves the size up by one, with 12 wrapping to 4.
TEST_F(QueensTerminal, OptionsCycleTheBoardAndShowEachSetting) {
    auto s = start();
    s->type("o");
    ASSERT_TRUE(wait_text(*s, 2, 10, "(5) - Exit Options"));
    const char *items[] = {"(1) - Bordersize", "(2) - Singlestep", "(3) - Save", "(4) - Filename"};
    // The four items stand on rows 5 to 8 from column 2; the fifth, on row 10, was waited for
    // above.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(text(*s, 2, 5 + i, static_cast<int>(std::strlen(items[i]))), items[i]);
    EXPECT_EQ(at(*s, 2, 5).fg, 10);
    // The Options label stays on the menu bar while its dialog is open.
    EXPECT_EQ(text(*s, 25, 2, 9), "<O>ptions");

    for (int n : {9, 10, 11, 12, 4}) {
        s->type("1");
        std::string size = std::to_string(n) + " x " + std::to_string(n);
        // Two blanks after the size clear the rest of "12 x 12" when "4 x 4" is drawn over it.
        ASSERT_TRUE(wait_text(*s, 13, 22, size + "  "));
        ASSERT_TRUE(wait_text(*s, 54 + n, 7 + n, std::string(1, static_cast<char>('A' + n - 1))));
        // Full checks run only for the largest board and for the smaller one drawn over it.
        if (n != 12 && n != 4) continue;
        // The board of this size: border, pattern, letters and ranks, all yellow.
        struct Glyph {
            int x, y;
            std::string text;
        } board[] = {
            {54, 5, "\u2554"}, {55 + n, 5, "\u2557"}, {54, 6 + n, "\u255A"}, {55 + n, 6 + n, "\u255D"},
            {55, 5, kDoubleH}, {54 + n, 6 + n, kDoubleH}, {54, 6, kDoubleV}, {55 + n, 5 + n, kDoubleV},
            {55, 6, " "}, {56, 6, kShade}, {55, 5 + n, n % 2 ? " " : kShade},
            {55, 7 + n, "A"}, {54 + n, 7 + n, std::string(1, static_cast<char>('A' + n - 1))},
            {56 + n, 6, std::to_string(n).substr(0, 1)}, {56 + n, 5 + n, "1"},
        };
        // The bottom-left square is row n - 1, column 0, and it is shaded when n is even, as for
        // row 3 when n = 4.
        for (const Glyph &g : board) {
            EXPECT_EQ(at(*s, g.x, g.y).text, g.text) << n << ": " << g.x << "," << g.y;
            EXPECT_EQ(at(*s, g.x, g.y).fg, 14) << n << ": " << g.x << "," << g.y;
        }
        if (n == 12) {
            // The two-digit top rank spans columns 68 and 69.
            EXPECT_EQ(text(*s, 68, 6, 2), "12");
        }
        // Nothing of a larger board is left beside or below it.
        for (int y = 5; y <= 20; ++y)
            for (int x = 41; x <= 79; ++x) {
                // The board takes columns 54 to 57 + n, both rank digits included, and rows 5 to 7
                // + n; every other cell of the right panel from row 5 must be blank, so after the
                // size-12 board the size-4 one leaves no trace.
                bool inside = x >= 54 && y >= 5 && y <= 7 + n && x <= 57 + n;
                if (!inside) {
                    EXPECT_EQ(at(*s, x, y).text, " ") << n << ": " << x << "," << y;
                }
            }
    }

    struct Toggle {
        const char *key;
        int x;
        const char *shows;
    } toggles[] = {{"2", 39, "yes"}, {"2", 39, "no "}, {"3", 59, "yes"}, {"3", 59, "no "}};
    // "Singlestep=" from column 28 puts its value at 39 and "Save=" from 54 puts its value at 59;
    // "no " ends in a blank that clears the s of "yes".
    for (const Toggle &t : toggles) {
        s->type(t.key);
        ASSERT_TRUE(wait_text(*s, t.x, 22, t.shows)) << t.key;
        // Toggled values keep the status colour.
        EXPECT_EQ(at(*s, t.x, 22).fg, 10);
    }
    s->type("5");
    ASSERT_TRUE(wait_text(*s, 5, 2, "<C>alculate"));
    // Closing the dialog blanks both panels and keeps the size chosen.
    EXPECT_TRUE(panels_blank(*s));
    EXPECT_EQ(text(*s, 2, 22, 16), "Bordersize=4 x 4");
    s->type("e");
    ASSERT_TRUE(s->wait_exit());
    EXPECT_EQ(s->exit_status(), 0);
}

// A quick exit with 'e' ends with status 1, whether from the options, a single-step pause or a
// running search of size 12.
TEST_F(QueensTerminal, QuickExitLeavesTheScreenAndRestoresTheTerminal) {
    struct Case {
        const char *name;
        std::string options;  // set before
        std::string keys;
        const char *left;     // a text still on screen afterwards
    } cases[] = {
        {"'e' in the options", "", "o1e", "(5) - Exit Options"},
        {"'e' at a single-step pause", "111112", "ce", "(S) - Exit manual Step"},
        {"'e' during a plain run", "1111", "ce", "<C>alculate"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto s = start();
        // Options come first, so the run is either of size 12 or of size 4 with single step.
        if (!c.options.empty()) set_options(*s, c.options);
        s->type(c.keys);
        ASSERT_TRUE(s->wait_exit());
        EXPECT_EQ(s->exit_status(), 1);
        // The frame stays; the prompt goes below it, so the screen moves up by one row.
        EXPECT_TRUE(s->find_text(c.left).has_value()) << s->dump();
        // The 0-based row 23 holds the bottom-left corner that the program drew on row 25.
        EXPECT_EQ(s->cell(0, 23).text, "\u255A") << s->dump();
        // The cursor stands at the start of the last row, counted from 0.
        EXPECT_EQ(s->cursor().row, 24);
        EXPECT_EQ(s->cursor().col, 0);
        EXPECT_TRUE(terminal_restored(*s));
    }
}

// '4' opens the drive prompt; each case then types a drive letter, a name and Enter, and the
// resulting path appears in the status panel.
TEST_F(QueensTerminal, FileNameDialogStoresThePathOfItsKeys) {
    struct Case {
        const char *name;
        std::vector<std::string> keys;  // "<BS>" and "<UP>" name keys, the rest is typed
        const char *path;
    } cases[] = {
        {"drive d then Enter", {"d", "\r"}, "D:\\ndame.txt"},
        {"a name", {"d", "abc", "\r"}, "D:\\abc"},
        {"18 characters keep 17", {"d", "abcdefghijklmnopqr", "\r"}, "D:\\abcdefghijklmnopq"},
        {"Backspace restores the default", {"d", "abc", "<BS>", "\r"}, "D:\\ndame.txt"},
        {"'-', ':' and blank are ignored", {"d", "a-b:c d", "\r"}, "D:\\abcd"},
        {"a backslash is kept", {"d", "dir\\x", "\r"}, "D:\\dir\\x"},
        {"digits at the drive prompt are ignored", {"19", "k", "\r"}, "K:\\ndame.txt"},
        {"an arrow key types nothing", {"<UP>", "d", "a", "<UP>", "b", "\r"}, "D:\\ab"},
        {"a typed alpha is a key of its own", {"\u03b1", "d", "a\u03b1b", "\r"}, "D:\\ab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto s = start();
        s->type("o");
        ASSERT_TRUE(wait_text(*s, 2, 10, "(5) - Exit Options"));
        s->type("4");
        // The drive prompt replaces the options list from row 5.
        ASSERT_TRUE(wait_text(*s, 2, 5, "Select drive (A),(B),(C),(...),(Z)"));
        for (const std::string &k : c.keys) {
            if (k == "<BS>") s->key(Key::Backspace);
            else if (k == "<UP>") s->key(Key::Up);
            else s->type(k);
        }
        // The field is 20 cells wide after "File=": shorter paths are padded with blanks, so
        // "D:\ab" is followed by 15 of them.
        std::string shown = (c.path + std::string(20, ' ')).substr(0, 20);
        ASSERT_TRUE(wait_text(*s, 7, 24, shown));
        // After Enter the options dialog is back, and row 11, where the name was typed, is blank.
        ASSERT_TRUE(wait_text(*s, 2, 5, "(1) - Bordersize"));
        EXPECT_EQ(text(*s, 2, 11, 38), std::string(38, ' '));
    }
}

TEST_F(QueensTerminal, FileNameDialogEchoesTheName) {
    auto s = start();
    s->type("o4");
    ASSERT_TRUE(wait_text(*s, 2, 5, "Select drive (A),(B),(C),(...),(Z)"));
    s->type("z");
    // The confirmation stands on row 7, the filename request on row 9 and the name input on row
    // 11, starting with the drive.
    ASSERT_TRUE(wait_text(*s, 2, 7, "(Z) entered"));
    EXPECT_EQ(text(*s, 2, 9, 27), "Please enter filename [*.*]");
    EXPECT_EQ(text(*s, 2, 11, 3), "Z:\\");
    s->type("ab.c");
    ASSERT_TRUE(wait_text(*s, 2, 11, "Z:\\ab.c "));
    EXPECT_EQ(at(*s, 5, 11).fg, 10);
    // "Z:\ab.c" fills columns 2 to 8 of row 11, so the 0-based cursor stands at column 8, the next
    // free cell.
    EXPECT_EQ(s->cursor().col, 8);
    EXPECT_EQ(s->cursor().row, 10);
    s->key(Key::Backspace);
    ASSERT_TRUE(wait_text(*s, 2, 11, "Z:\\     "));
    // Backspace clears the whole name, leaving the cursor just after "Z:\".
    EXPECT_EQ(s->cursor().col, 4);
}

// The default size 8 gives 92; "1111" moves to size 12, which gives 14200 and may take longer,
// hence the 60-second wait.
TEST_F(QueensTerminal, CompleteRunsReportTheirSolutionsAndTime) {
    struct Case {
        std::string options;
        const char *count;
    } cases[] = {{"", "92"}, {"1111", "14200"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        auto s = start();
        if (!c.options.empty()) set_options(*s, c.options);
        s->type("c");
        ASSERT_TRUE(wait_text(*s, 28, 24, std::string("Solutions=") + c.count + "     ", 60));
        ASSERT_TRUE(wait_text(*s, 25, 2, "<O>ptions"));
        std::string time = text(*s, 63, 24, 17);
        // The time reads as digits, a point, three decimals and " sec", padded with blanks.
        EXPECT_TRUE(std::regex_match(time, std::regex("[0-9]+\\.[0-9]{3} sec *"))) << time;
        // A search of size 12 takes measurable time; one of size 8 may take less than 1 ms.
        if (std::string(c.count) == "14200") {
            // Only the size-12 run has to show a non-zero time.
            EXPECT_NE(time, "0.000 sec        ");
        }
        // A run without single step draws nothing in the panels.
        EXPECT_TRUE(panels_blank(*s));
        s->type("e");
        ASSERT_TRUE(s->wait_exit());
        EXPECT_EQ(s->exit_status(), 0);
    }
}

// The first pause shows the first solution: size 4 after "111112", size 8 after "2".
TEST_F(QueensTerminal, SingleStepShowsEachSolutionInItsOrder) {
    struct Case {
        std::string options;
        int n;
        std::vector<const char *> queens;
    } cases[] = {
        {"111112", 4, {"B4", "D3", "A2", "C1"}},
        {"2", 8, {"A8", "E7", "H6", "F5", "C4", "G3", "B2", "D1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        auto s = start();
        set_options(*s, c.options);
        s->type("c");
        ASSERT_TRUE(wait_text(*s, 12, 10, "(Any Key) - Go on"));
        EXPECT_EQ(text(*s, 9, 12, 22), "(S) - Exit manual Step");
        EXPECT_EQ(text(*s, 28, 24, 12), "Solutions=1 ");
        std::set<std::pair<int, int>> queens;
        for (const char *sq : c.queens) queens.insert({55 + (sq[0] - 'A'), 6 + c.n - std::atoi(sq + 1)});
        for (int y = 6; y < 6 + c.n; ++y)
            for (int x = 55; x < 55 + c.n; ++x) {
                bool queen = queens.count({x, y}) > 0;
                // Queens appear in colour 3; every other square shows its pattern in yellow.
                EXPECT_EQ(at(*s, x, y).text, queen ? kQueen : ((x - 55 + y - 6) % 2 ? kShade : " ")) << x << "," << y;
                EXPECT_EQ(at(*s, x, y).fg, queen ? 3 : 14) << x << "," << y;
            }
    }
}

// Single-step keys on size 4, which has two solutions.
TEST_F(QueensTerminal, SingleStepKeys) {
    auto s = start();
    set_options(*s, "111112");
    s->type("c");
    ASSERT_TRUE(wait_text(*s, 12, 10, "(Any Key) - Go on"));
    // Upper-case 'S' goes on to the second solution: C4, A3, D2, B1.
    s->type("S");
    ASSERT_TRUE(wait_text(*s, 28, 24, "Solutions=2 "));
    EXPECT_EQ(at(*s, 57, 6).text, kQueen);
    // B4's cell (56, 6) shows its shade again once the queen is lifted.
    EXPECT_EQ(at(*s, 56, 6).text, kShade) << "the first solution's queen is lifted";
    // 'x' goes on past the last solution, which ends the run and blanks the panels.
    s->type("x");
    ASSERT_TRUE(wait_text(*s, 25, 2, "<O>ptions"));
    EXPECT_TRUE(panels_blank(*s));

    // 's' at the first pause ends the viewing with one solution; the next run starts over.
    for (int run = 0; run < 2; ++run) {
        s->type("c");
        ASSERT_TRUE(wait_text(*s, 12, 10, "(Any Key) - Go on"));
        EXPECT_EQ(text(*s, 28, 24, 12), "Solutions=1 ");
        EXPECT_EQ(at(*s, 56, 6).text, kQueen);
        s->type("s");
        ASSERT_TRUE(wait_text(*s, 25, 2, "<O>ptions"));
        EXPECT_TRUE(panels_blank(*s));
        // After 's' the count stays at 1 and a time is shown.
        EXPECT_EQ(text(*s, 28, 24, 12), "Solutions=1 ");
        EXPECT_TRUE(std::regex_match(text(*s, 63, 24, 17), std::regex("[0-9]+\\.[0-9]{3} sec *")));
    }
    s->type("e");
    ASSERT_TRUE(s->wait_exit());
    EXPECT_EQ(s->exit_status(), 0);
}

TEST_F(QueensTerminal, KeysDuringAPlainRunAreConsumed) {
    auto s = start();
    // 'o' arrives with 'c' and is taken by the run, so the menu's next key is 'e'.
    s->type("co");
    ASSERT_TRUE(wait_text(*s, 28, 24, "Solutions=92 "));
    ASSERT_TRUE(wait_text(*s, 25, 2, "<O>ptions"));
    // The options dialog's first item is absent, so 'o' never opened it.
    EXPECT_EQ(text(*s, 2, 5, 16), std::string(16, ' '));
    s->type("e");
    ASSERT_TRUE(s->wait_exit());
    EXPECT_EQ(s->exit_status(), 0);
}

// Saving first to C:, which is the working directory, and then to Q:, which has no mapping.
TEST_F(QueensTerminal, SavingWritesTheFileOrShowsWhyNot) {
    {
        auto s = start();
        // Size 4 with saving turned on.
        set_options(*s, "111113");
        s->type("c");
        ASSERT_TRUE(wait_text(*s, 28, 24, "Solutions=2 "));
        ASSERT_TRUE(wait_text(*s, 25, 2, "<O>ptions"));
        // A second run, of size 5, appends its own header.
        set_options(*s, "1");
        s->type("c");
        ASSERT_TRUE(wait_text(*s, 28, 24, "Solutions=10 "));
        ASSERT_TRUE(wait_text(*s, 25, 2, "<O>ptions"));
        s->type("e");
        ASSERT_TRUE(s->wait_exit());
        EXPECT_EQ(s->exit_status(), 0);
        // Each run writes a four-line header followed by its solutions in the order the search
        // finds them.
        std::string first = "4-DAMEN-PROBLEM\nAuthor : Quiben Drovanek\nVersion : 1.0\n\n"
                            "[A2]   [B4]   [C1]   [D3]     >>>Solution [1] \n"
                            "[A3]   [B1]   [C4]   [D2]     >>>Solution [2] \n"
                            "5-DAMEN-PROBLEM\nAuthor : Quiben Drovanek\nVersion : 1.0\n\n"
                            "[A5]   [B2]   [C4]   [D1]   [E3]     >>>Solution [1] \n";
        std::string file = dir.read("ndame.txt");
        EXPECT_EQ(file.substr(0, first.size()), first);
        // 20 newlines: two headers of four lines, two solutions of size 4 and ten of size 5.
        EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 4 + 2 + 4 + 10);
        EXPECT_NE(file.find(">>>Solution [10] \n"), std::string::npos);
    }
    // The first file is removed so that the directory must stay empty in the second part.
    fs::remove(dir.file("ndame.txt"));
    {
        auto s = start();
        // '3' turns saving on and '4' opens the drive prompt; Q followed by Enter keeps the
        // default name.
        s->type("o34");
        ASSERT_TRUE(wait_text(*s, 2, 5, "Select drive (A),(B),(C),(...),(Z)"));
        s->type("q\r");
        ASSERT_TRUE(wait_text(*s, 7, 24, "Q:\\ndame.txt"));
        // '5' closes the options and 'c' runs size 8.
        s->type("5c");
        ASSERT_TRUE(wait_text(*s, 28, 24, "Solutions=92 "));
        ASSERT_TRUE(wait_text(*s, 25, 2, "<O>ptions"));
        // The error stands in the left panel on rows 16 and 17 after the run.
        EXPECT_EQ(text(*s, 3, 16, 15), "Filename Error!");
        EXPECT_EQ(text(*s, 3, 17, 25), "Cant write [Q:\\ndame.txt]");
        EXPECT_EQ(at(*s, 3, 16).fg, 10);
        // The failed write left no file in the working directory.
        EXPECT_TRUE(fs::is_empty(dir.path()));
        s->type("e");
        ASSERT_TRUE(s->wait_exit());
    }
}

// The keys are piped into the program while its output goes to the terminal; end of input inside
// any dialog ends the program with status 0 and leaves the frame on screen.
TEST_F(QueensTerminal, EndOfInputInAnyDialogEndsWithStatusZero) {
    // Keys from a pipe while the screen is the terminal: the script ends inside a dialog.
    struct Case {
        const char *name;
        const char *keys;
    } cases[] = {
        {"main menu", ""},
        {"options", "o"},
        {"drive prompt", "o4"},
        {"name input", "o4dab"},
        {"single-step pause", "o111112" "5c"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pty::Options o;
        o.cwd = dir.path();
        // $0 is the program path and $1 the keys; exec runs the program in place of the pipeline's
        // last shell, so the exit status is the program's own.
        o.args = {"-c", "printf '%s' \"$1\" | exec \"$0\"", program_path("queens"), c.keys};
        PtySession s("/bin/sh", o);
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(s.exit_status(), 0);
        EXPECT_TRUE(s.find_text("<E>xit").has_value()) << s.dump();
        // The terminal settings come back after end of input too.
        EXPECT_TRUE(terminal_restored(s));
    }
}

}  // namespace
