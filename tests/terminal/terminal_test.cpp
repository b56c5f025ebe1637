// The platform on a real (pseudo-)terminal, as a user sees it through libvterm: output in
// call order, line input echoed at the cursor, the terminal left sane on every way out,
// stop and continue, colours and glyphs by environment, resizes, key codes.
#include <signal.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pty_harness.h"
#include "private_locales.h"
#include "run_program.h"

using pty::Key;
using pty::PtySession;

namespace {

// Returns the probe's path from a macro the build defines; most sessions below run it with their
// steps as arguments, and the pipe test passes it to a shell as $0.
std::string probe() { return TERM_PROBE_PATH; }

// A crash ends with the signal's status; under AddressSanitizer its report ends the run.
// GCC names AddressSanitizer by a macro, Clang 14 only as a feature.
#if defined(__SANITIZE_ADDRESS__)
#define WITH_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WITH_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef WITH_ADDRESS_SANITIZER
// Under AddressSanitizer the probe's segv step ends in the sanitizer's report, and the process
// exits with the sanitizer's default status of 1 instead of dying by the signal.
constexpr int kCrashStatus = 1;
#else
// Without the sanitizer the probe dies by SIGSEGV, which the cases below expect as 128 plus the
// signal number, the same form used for SIGINT, SIGTERM and the rest.
constexpr int kCrashStatus = 128 + SIGSEGV;
#endif

// Wraps the probe's step list in Options and leaves every other field at its default; tests that
// need a preamble, environment or size set those fields on the result.
pty::Options steps(std::vector<std::string> args) {
    pty::Options o;
    o.args = std::move(args);
    return o;
}

// True when the bytes hold a colour or attribute sequence (SGR) other than a reset.
bool has_colour(const std::string &out) {
    // Visits each CSI introducer in turn; searching again from i + 1 moves past the current one,
    // so an unfinished sequence cannot stall the loop.
    for (std::size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 1)) {
        // Skips the parameter bytes (digits and ';') so that j lands on the sequence's final byte.
        std::size_t j = i + 2;
        while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) ++j;
        // Only a final 'm' makes an SGR, and the two reset forms are excluded: "\x1b[1;33m"
        // returns true, while "\x1b[0m", "\x1b[m" and "\x1b[2J" (final 'J') do not.
        if (j < out.size() && out[j] == 'm' && out.compare(i, j + 1 - i, "\x1b[0m") != 0 &&
            out.compare(i, j + 1 - i, "\x1b[m") != 0)
            return true;
    }
    // Output with no SGR other than a reset, empty output included, counts as colourless.
    return false;
}

TEST(Terminal, PrintedTextAndCursorMovesLandInCallOrder) {
    PtySession s(probe(), steps({"clear", "print:A", "goto:10,5", "print:B", "goto:1,2", "print:C",
                                 "print:D", "key"}));
    // "D" is the last thing printed, so once it shows, every earlier write has landed; goto takes
    // 1-based x,y while cell takes 0-based col,row, so goto:10,5 puts B at cell(9,4).
    ASSERT_TRUE(s.wait_for_text_at(1, 1, "D"));
    EXPECT_EQ(s.cell(0, 0).text, "A");
    EXPECT_EQ(s.cell(9, 4).text, "B");
    EXPECT_EQ(s.cell(0, 1).text, "C");
    // C sits at (0,1) and D at (1,1), which leaves the cursor just past D at column 2 of row 1.
    EXPECT_EQ(s.cursor().col, 2);
    EXPECT_EQ(s.cursor().row, 1);
    // Answers the probe's final key step; without it the probe waits and wait_exit fails.
    s.type("x");
    ASSERT_TRUE(s.wait_exit());
}

TEST(Terminal, ScanfInputIsEchoedAtTheCursorAndOutputFollowsIt) {
    PtySession s(probe(), steps({"print:Number: ", "scan", "print:after", "key"}));
    ASSERT_TRUE(s.wait_for_text("Number: "));
    s.type("4");
    ASSERT_TRUE(s.wait_for_text("Number: 4"));
    // In line mode Backspace erases the 4 before Enter, so scanf reads 27 and not 427.
    s.key(Key::Backspace);
    s.type("27");
    ASSERT_TRUE(s.wait_for_text("Number: 27"));
    s.key(Key::Enter);
    ASSERT_TRUE(s.wait_for_text("after"));
    auto at = s.find_text("Number: 27");
    ASSERT_TRUE(at.has_value());
    // The probe's report goes on the row below the echoed input: the value, then scanf's count of
    // conversions (1); the trailing spaces show nothing else follows on that row.
    EXPECT_EQ(s.row_text(at->second + 1).substr(0, 15), "number 27 (1)  ");
    EXPECT_EQ(s.row_text(at->second + 2).substr(0, 6), "after ");
    s.type("x");
    ASSERT_TRUE(s.wait_exit());
}

TEST(Terminal, LineInputEndsWithCtrlDOnAnEmptyLine) {
    PtySession s(probe(), steps({"print:> ", "scan", "line"}));
    ASSERT_TRUE(s.wait_for_text("> "));
    // The test expects a single Ctrl-D on an empty line to end both steps: scanf returns EOF (-1)
    // with n left at -1, and the following gets sees end of file as well.
    s.ctrl('d');
    ASSERT_TRUE(s.wait_for_text("number -1 (-1)"));
    ASSERT_TRUE(s.wait_for_text("line [] eof"));
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
}

TEST(Terminal, KeysReadWithGetchNeverReachTheLine) {
    PtySession s(probe(), steps({"print:go\\n", "key", "line"}));
    ASSERT_TRUE(s.wait_for_text("go"));
    s.type("k");
    // _getch returns 'k' as 107 without echoing it; the missing "krest" below shows the key
    // reached neither the screen nor the line that gets reads.
    ASSERT_TRUE(s.wait_for_text("key 107"));
    s.type("rest");
    s.key(Key::Enter);
    ASSERT_TRUE(s.wait_for_text("line [rest]"));
    EXPECT_FALSE(s.find_text("krest").has_value());
    ASSERT_TRUE(s.wait_exit());
}

TEST(Terminal, AProgramThatDoesNotClearWritesBelowTheShellsLines) {
    pty::Options o = steps({"print:hello\\nworld"});
    // The preamble stands for a shell's earlier lines on the screen before the program runs.
    o.preamble = "$ ls\r\nnotes.txt\r\n$ ./prog\r\n";
    PtySession s(probe(), o);
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.row_text(0).substr(0, 5), "$ ls ");
    EXPECT_EQ(s.row_text(1).substr(0, 10), "notes.txt ");
    EXPECT_EQ(s.row_text(2).substr(0, 9), "$ ./prog ");
    EXPECT_EQ(s.row_text(3).substr(0, 6), "hello ");
    // The probe prints "done\n" right after "world", which ends without a line end, so both share
    // row 4.
    EXPECT_EQ(s.row_text(4).substr(0, 10), "worlddone ");
    EXPECT_EQ(s.cursor().row, 5) << "the prompt goes below the output";
    EXPECT_EQ(s.cursor().col, 0);
}

TEST(Terminal, OutputAtTheBottomScrollsTheShellsLinesUp) {
    pty::Options o = steps({"lines:3"});
    // Here the session has 25 rows, so the prompt starts on row 23 (0-based).
    o.preamble = "\x1b[24H$ ./prog\r\n";  // the shell's prompt on the last rows
    PtySession s(probe(), o);
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.row_text(19).substr(0, 9), "$ ./prog ");
    EXPECT_EQ(s.row_text(20).substr(0, 7), "line 1 ");
    EXPECT_EQ(s.row_text(22).substr(0, 7), "line 3 ");
    EXPECT_EQ(s.row_text(23).substr(0, 5), "done ");
    EXPECT_EQ(s.cursor().row, 24);
}

// Every way out leaves the terminal as the shell needs it: echo and line mode back,
// autowrap on, the cursor visible below the output, and the shell sees the right status.
TEST(Terminal, ModesAreRestoredOnEveryWayOut) {
    // Each case names a way out, the probe's steps, what the test does to trigger that way out,
    // and the exit status the shell should see.
    struct Case {
        const char *what;
        std::vector<std::string> args;
        std::function<void(PtySession &)> act;
        int status;
    } cases[] = {
        {"normal exit", {"print:hi\\n", "key"}, [](PtySession &s) { s.type("x"); }, 0},
        {"exit(1)", {"print:hi\\n", "key", "exit:1"}, [](PtySession &s) { s.type("x"); }, 1},
        {"Ctrl-C", {"print:hi\\n", "key"}, [](PtySession &s) { s.ctrl('c'); }, 128 + SIGINT},
        {"SIGTERM", {"print:hi\\n", "key"}, [](PtySession &s) { s.signal(SIGTERM); }, 128 + SIGTERM},
        {"SIGHUP", {"print:hi\\n", "key"}, [](PtySession &s) { s.signal(SIGHUP); }, 128 + SIGHUP},
        {"Ctrl-\\", {"print:hi\\n", "key"}, [](PtySession &s) { s.send("\x1c"); }, 128 + SIGQUIT},
        {"a crash", {"print:hi\\n", "key", "segv"}, [](PtySession &s) { s.type("x"); }, kCrashStatus},
        {"an uncaught exception", {"print:hi\\n", "key", "throw"}, [](PtySession &s) { s.type("x"); },
         128 + SIGABRT},
        {"a hidden cursor at exit", {"nocursor", "print:hi\\n", "key"}, [](PtySession &s) { s.type("x"); }, 0},
        {"Ctrl-C in line input", {"print:hi\\n", "scan"}, [](PtySession &s) { s.type("12"); s.ctrl('c'); },
         128 + SIGINT},
        {"Ctrl-C while computing", {"print:hi\\n", "spin"}, [](PtySession &s) { s.ctrl('c'); }, 128 + SIGINT},
    };
    // Each case gets a fresh session, so one case's leftover modes cannot mask another's.
    for (const Case &c : cases) {
        PtySession s(probe(), steps(c.args));
        ASSERT_TRUE(s.wait_for_text("hi")) << c.what;
        // Checked while the probe waits in its key step, which shows the platform turns autowrap
        // off while the program runs.
        EXPECT_FALSE(s.autowrap()) << c.what << ": autowrap is off while running";
        c.act(s);
        ASSERT_TRUE(s.wait_exit()) << c.what;
        EXPECT_EQ(s.exit_status(), c.status) << c.what;
        pty::Modes m = s.modes();
        EXPECT_TRUE(m.echo) << c.what;
        EXPECT_TRUE(m.icanon) << c.what;
        EXPECT_TRUE(s.autowrap()) << c.what;
        EXPECT_TRUE(s.cursor().visible) << c.what;
        // The "hi" written at the start stays at the top left, and the cursor ends on a later row
        // at column 0, where the shell's prompt will go.
        EXPECT_EQ(s.cell(0, 0).text, "h") << c.what;
        EXPECT_EQ(s.cursor().col, 0) << c.what;
        EXPECT_GE(s.cursor().row, 1) << c.what;
    }
}

TEST(Terminal, AHiddenCursorStaysHiddenWhileRunning) {
    PtySession s(probe(), steps({"nocursor", "print:hi", "key"}));
    ASSERT_TRUE(s.wait_for_text("hi"));
    // _setcursortype(_NOCURSOR) holds for the whole run; the cursor is shown again only at exit.
    EXPECT_FALSE(s.cursor().visible);
    s.type("x");
    ASSERT_TRUE(s.wait_exit());
    EXPECT_TRUE(s.cursor().visible);
}

TEST(Terminal, StopAndContinueRestoreThenRepaint) {
    PtySession s(probe(), steps({"clear", "goto:5,3", "print:waiting", "key", "key"}));
    // goto:5,3 is 1-based, so the text starts at cell (4,2).
    ASSERT_TRUE(s.wait_for_text_at(4, 2, "waiting"));
    s.ctrl('z');
    ASSERT_TRUE(s.wait_stopped());
    EXPECT_TRUE(s.modes().echo) << "the shell gets its terminal back while stopped";
    EXPECT_TRUE(s.modes().icanon);
    // Polled, because the terminal can be handed back a little after the process is seen as
    // stopped.
    EXPECT_TRUE(s.wait_until([&] { return s.autowrap() && s.cursor().visible; }, "autowrap and cursor back"));
    s.signal(SIGCONT);
    // After SIGCONT the program takes key mode again (echo and autowrap off) before it repaints
    // "waiting" in place.
    ASSERT_TRUE(s.wait_until([&] { return !s.modes().echo && !s.autowrap(); }, "key mode again"));
    ASSERT_TRUE(s.wait_for_text_at(4, 2, "waiting"));
    s.type("a");
    // The first key step reads 'a' (97); the 'b' typed next answers the second key step, so the
    // probe exits.
    ASSERT_TRUE(s.wait_for_text("key 97"));
    s.type("b");
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
}

TEST(Terminal, ColoursAreShownUnlessNoColorIsSet) {
    for (bool no_color : {false, true}) {
        pty::Options o = steps({"clear", "color:14,1", "print:yellow", "color:7,0", "print: plain"});
        if (no_color) o.set_env("NO_COLOR", "1");
        PtySession s(probe(), o);
        ASSERT_TRUE(s.wait_exit());
        ASSERT_TRUE(s.find_text("yellow plain").has_value());
        // "yellow" fills columns 0 to 5 and " plain" starts at column 6, so cell(7,0) is its 'p'.
        pty::Cell yellow = s.cell(0, 0), plain = s.cell(7, 0);
        if (no_color) {
            EXPECT_FALSE(has_colour(s.output())) << "NO_COLOR sends no colour";
            EXPECT_TRUE(yellow.default_fg && yellow.default_bg);
        } else {
            EXPECT_EQ(yellow.fg, 14);
            EXPECT_EQ(yellow.bg, 1);
            EXPECT_FALSE(yellow.bold);
            // color:7,0 (light grey on black) must show as the terminal's own default colours, not
            // as explicit ones.
            EXPECT_TRUE(plain.default_fg && plain.default_bg) << "light grey on black is the default";
        }
    }
}

TEST(Terminal, GlyphsFollowTheLocalesCodeset) {
    const testsupport::PrivateLocales &locales = testsupport::PrivateLocales::get();
    // The Latin-1 locale is built privately with localedef and found through LOCPATH in the last
    // case.
    ASSERT_TRUE(locales.has("de_DE.ISO-8859-1")) << "localedef could not build the locale";
    struct Case {
        const char *what;
        std::vector<std::pair<std::string, std::optional<std::string>>> env;
        std::string top, middle;
    } cases[] = {
        {"UTF-8", {}, "\u2554\u2550\u2550\u2550\u2557", "\u2551 \u263A \u2551"},
        // The C locale counts as UTF-8, and so does no locale at all.
        {"LANG=C", {{"LC_ALL", std::nullopt}, {"LC_CTYPE", std::nullopt}, {"LANG", "C"}},
         "\u2554\u2550\u2550\u2550\u2557", "\u2551 \u263A \u2551"},
        {"LC_ALL=C", {{"LC_ALL", "C"}}, "\u2554\u2550\u2550\u2550\u2557", "\u2551 \u263A \u2551"},
        {"unset", {{"LC_ALL", std::nullopt}, {"LC_CTYPE", std::nullopt}, {"LANG", std::nullopt}},
         "\u2554\u2550\u2550\u2550\u2557", "\u2551 \u263A \u2551"},
        // Latin-1 lacks every glyph of the frame: look-alikes.
        {"de_DE.ISO-8859-1", {{"LC_ALL", "de_DE.ISO-8859-1"}, {"LOCPATH", locales.path()}},
         "+===+", "| @ |"},
    };
    for (const Case &c : cases) {
        pty::Options o = steps({"frame"});
        for (const auto &e : c.env) o.env.push_back(e);
        PtySession s(probe(), o);
        ASSERT_TRUE(s.wait_exit()) << c.what;
        // Reads the frame step's five cells on its top row and on its middle row.
        EXPECT_EQ(s.text_at(0, 0, 5), c.top) << c.what;
        EXPECT_EQ(s.text_at(0, 1, 5), c.middle) << c.what;
    }
}

TEST(Terminal, NoConsoleWithoutAUsableTerminalType) {
    for (const char *term : {"dumb", ""}) {
        pty::Options o = steps({"print:A", "goto:10,5", "frame"});
        if (*term) {
            o.set_env("TERM", term);
        } else {
            o.unset_env("TERM");
        }
        PtySession s(probe(), o);
        ASSERT_TRUE(s.wait_exit()) << term;
        EXPECT_EQ(s.output().find("\x1b"), std::string::npos) << "no escape sequences: " << term;
        // With no console, gotoxy does nothing and print:A ends without a line end, so the frame's
        // top row follows "A" directly on row 0; the glyphs are still UTF-8.
        EXPECT_EQ(s.text_at(0, 0, 6), "A\u2554\u2550\u2550\u2550\u2557") << "gotoxy does nothing: " << term;
    }
}

TEST(Terminal, KeysAndLinesFromAPipeWhileTheScreenIsTheTerminal) {
    pty::Options o;
    // The shell runs the probe as $0 with stdin from the pipe: key reads 'x' (120) from the pipe
    // and scan then reads 42, while output still goes to the terminal.
    o.args = {"-c", "printf 'x42\\n' | \"$0\" clear 'print:ready\\n' key scan", probe()};
    o.preamble = "$ earlier\r\n";
    PtySession s("/bin/sh", o);
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
    // The clear step removed the preamble, so "ready" is on row 0.
    EXPECT_EQ(s.row_text(0).substr(0, 6), "ready ");
    EXPECT_EQ(s.row_text(1).substr(0, 8), "key 120 ");
    EXPECT_EQ(s.row_text(2).substr(0, 14), "number 42 (1) ");
    EXPECT_TRUE(s.modes().echo);
}

TEST(Terminal, ATerminalThatDoesNotAnswerGetsAClearedScreen) {
    pty::Options o = steps({"print:first"});
    o.preamble = "$ old lines\r\n$ ./prog\r\n";
    // The session's terminal leaves the program's queries unanswered; the program then clears the
    // screen, so "first" starts at the top and the old lines are gone.
    o.answer_queries = false;
    PtySession s(probe(), o);
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.row_text(0).substr(0, 10), "firstdone ");
    EXPECT_FALSE(s.find_text("old lines").has_value());
}

TEST(Terminal, KeysArriveAsTheOriginalCodes) {
    PtySession s(probe(), steps({"print:ready\\n", "keys:11"}));
    ASSERT_TRUE(s.wait_for_text("ready"));
    s.key(Key::Up);
    s.key(Key::F1);
    s.key(Key::F12);
    s.key(Key::Up, pty::Ctrl);
    s.type("\u00e4");
    s.key(Key::Backspace);
    s.key(Key::Enter);
    // Traced: Up gives 224 72, F1 gives 0 59, F12 gives 224 134, Ctrl-Up gives the same 224 72 as
    // Up, ä gives the single code 132, Backspace 8 and Enter 13, which makes the eleven codes
    // keys:11 reads.
    ASSERT_TRUE(s.wait_for_text("224 72 0 59 224 134 224 72 132 8 13"));
    ASSERT_TRUE(s.wait_exit());
}

TEST(Terminal, EscapeAloneIsAKey) {
    PtySession s(probe(), steps({"print:ready\\n", "keys:1", "key"}));
    ASSERT_TRUE(s.wait_for_text("ready"));
    s.key(Key::Escape);
    ASSERT_TRUE(s.wait_for_text("27"));
    s.type("q");
    // 'q' read as 113 by the next step shows the lone Escape left no bytes behind.
    ASSERT_TRUE(s.wait_for_text("key 113"));
    ASSERT_TRUE(s.wait_exit());
}

TEST(Terminal, KbhitSeesAKeyDuringAComputation) {
    PtySession s(probe(), steps({"print:working\\n", "spin"}));
    ASSERT_TRUE(s.wait_for_text("working"));
    s.type("z");
    // spin loops on _kbhit with no output, so "spun 122" shows the 'z' was seen during the loop.
    ASSERT_TRUE(s.wait_for_text("spun 122"));
    ASSERT_TRUE(s.wait_exit());
}

TEST(Terminal, PauseTakesAWholeKeyAndWritesALineEnd) {
    PtySession s(probe(), steps({"pause", "key"}));
    ASSERT_TRUE(s.wait_for_text("Press any key to continue . . . "));
    s.key(Key::Down);
    s.type("k");
    ASSERT_TRUE(s.wait_for_text("key 107"));
    // PAUSE takes both codes of Down, so the next key step reads 'k'; its report lands on row 1,
    // which shows a line end was written after the prompt.
    EXPECT_EQ(s.row_text(1).substr(0, 8), "key 107 ");
    ASSERT_TRUE(s.wait_exit());
}

TEST(Terminal, ResizesRepaintAndClip) {
    PtySession s(probe(), steps({"clear", "goto:70,20", "print:far", "goto:1,1", "print:top-left", "key"}));
    ASSERT_TRUE(s.wait_for_text_at(0, 0, "top-left"));
    EXPECT_EQ(s.text_at(69, 19, 3), "far");
    // At 60 x 15 the cell (69,19) lies outside the window, so "far" is clipped; growing to 100 x
    // 30 repaints it in place.
    s.resize(60, 15);
    ASSERT_TRUE(s.wait_for_text_at(0, 0, "top-left"));
    EXPECT_FALSE(s.find_text("far").has_value()) << "clipped on a smaller terminal";
    s.resize(100, 30);
    ASSERT_TRUE(s.wait_for_text_at(69, 19, "far"));
    EXPECT_EQ(s.text_at(0, 0, 8), "top-left");
    s.type("x");
    ASSERT_TRUE(s.wait_exit());
}

TEST(Terminal, CtrlLRepaintsTheWholeScreen) {
    PtySession s(probe(), steps({"clear", "print:keep me", "key"}));
    ASSERT_TRUE(s.wait_for_text("keep me"));
    // The output size before Ctrl-L marks where the search for the resent text begins, so text
    // sent earlier cannot satisfy the wait.
    std::size_t before = s.output().size();
    s.ctrl('l');
    ASSERT_TRUE(s.wait_until([&] { return s.output().find("keep me", before) != std::string::npos; },
                             "the text sent again"));
    s.type("y");
    // 'y' is read as 121 by the waiting key step, so Ctrl-L was not passed on as a key.
    ASSERT_TRUE(s.wait_for_text("key 121")) << "Ctrl-L is not a key";
    ASSERT_TRUE(s.wait_exit());
}

TEST(Terminal, OtherCommandsRunWithTheTerminalRestored) {
    testsupport::TempDir dir;
    std::string modes_file = dir.file("modes.txt");
    // stty -a records the terminal's modes while the command runs.
    PtySession s(probe(), steps({"clear", "print:before", "shell:stty -a > " + modes_file, "key"}));
    ASSERT_TRUE(s.wait_for_text("status 0"));
    EXPECT_EQ(s.text_at(0, 0, 6), "before") << "repainted after the command";
    std::string modes = dir.read("modes.txt");
    // The leading space excludes "-icanon"; " echo " also excludes "-echo" and longer flags that
    // begin with echo.
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
    s.type("q");
    ASSERT_TRUE(s.wait_for_text("key 113"));
    ASSERT_TRUE(s.wait_exit());
}

TEST(Terminal, LongOutputEndsWithTheLastLinesShown) {
    PtySession s(probe(), steps({"lines:5000"}));
    // A longer wait than the default, for 5000 lines to pass through the terminal.
    ASSERT_TRUE(s.wait_exit(20));
    // The last two lines and "done" fill rows 21 to 23 of the 25-row screen, and the cursor ends
    // on row 24 below them.
    EXPECT_EQ(s.row_text(21).substr(0, 10), "line 4999 ");
    EXPECT_EQ(s.row_text(22).substr(0, 10), "line 5000 ");
    EXPECT_EQ(s.row_text(23).substr(0, 5), "done ");
    EXPECT_EQ(s.cursor().row, 24);
}

}  // namespace
