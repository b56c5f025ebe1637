// The pseudo-terminal harness itself: cells, colours and cursor as libvterm shows them,
// keys as bytes, waits and their failures, exit statuses, job control, resize, modes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "pty_harness.h"
#include "run_program.h"

using pty::Key;
using pty::Options;
using pty::PtySession;

namespace {

// Path of the probe program, set at build time. From what these tests expect, it takes a mode as
// its first argument: "keys" reports the bytes it receives, "size" reports the terminal size and
// each SIGWINCH, "query" asks the terminal for its cursor position and device attributes.
const char *const kProbe = PTY_PROBE_PATH;

// Only the arguments change; everything else keeps the Options defaults: 80x25, a 5-second
// deadline, answered queries and the default environment changes.
Options with_args(std::vector<std::string> args) {
    Options o;
    o.args = std::move(args);
    return o;
}

// A shell command in the pty.
Options shell(const std::string &command) { return with_args({"-c", command}); }

// Before each test the test process itself runs under C.UTF-8, the locale the sessions give their
// programs by default.
class Harness : public ::testing::Test {
protected:
    void SetUp() override { std::setlocale(LC_ALL, "C.UTF-8"); }
};

// In each format the backslash is doubled, so /usr/bin/printf gets and expands "\033" and the
// octal UTF-8 bytes. The expected values show how terminal colours become console colours. Red 31
// becomes 4, blue 44 becomes 1, yellow 33 becomes 6. Bright 91 is 4+8=12 and 104 is 1+8=9. Reverse
// swaps the colours but keeps the default flags. A 24-bit colour has no console number and reads
// as -1.
TEST_F(Harness, CellsShowGlyphAndConsoleColour) {
    struct Case {
        const char *name;
        const char *printf_format;
        int col, row;
        const char *text;
        int fg, bg;
        bool default_fg, default_bg;
    };
    const Case cases[] = {
        {"never coloured", "A", 0, 0, "A", 7, 0, true, true},
        {"empty cell", "A", 1, 0, " ", 7, 0, true, true},
        {"terminal red is console 4", "\\033[31mR", 0, 0, "R", 4, 0, false, true},
        {"terminal blue background is console 1", "\\033[44mB", 0, 0, "B", 7, 1, true, false},
        {"terminal yellow is console 6", "\\033[33mY", 0, 0, "Y", 6, 0, false, true},
        {"bright colours", "\\033[91;104mX", 0, 0, "X", 12, 9, false, false},
        {"bright white is not the default", "\\033[97mW", 0, 0, "W", 15, 0, false, true},
        {"bold does not brighten", "\\033[1;32mG", 0, 0, "G", 2, 0, false, true},
        {"reverse of the defaults", "\\033[7mV", 0, 0, "V", 0, 7, true, true},
        {"reverse of colours", "\\033[31;44;7mW", 0, 0, "W", 1, 4, false, false},
        {"reset after colour", "\\033[31mr\\033[0ms", 1, 0, "s", 7, 0, true, true},
        {"indexed colour below 16", "\\033[38;5;9mN", 0, 0, "N", 12, 0, false, true},
        {"rgb colour outside the 16", "\\033[38;2;1;2;3mQ", 0, 0, "Q", -1, 0, false, true},
        {"positioned", "\\033[5;10HP", 9, 4, "P", 7, 0, true, true},
        {"box glyph from UTF-8", "\\342\\225\\224\\342\\225\\220", 1, 0, "\u2550", 7, 0, true, true},
        {"smiling face", "\\033[3;2H\\342\\230\\272", 1, 2, "\u263A", 7, 0, true, true},
        {"last cell of the screen", "\\033[25;80HZ", 79, 24, "Z", 7, 0, true, true},
    };
    // Each case gets its own session, so every screen starts empty.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PtySession s("/usr/bin/printf", with_args({c.printf_format}));
        // wait_exit reads everything printf wrote before the cell is inspected.
        ASSERT_TRUE(s.wait_exit());
        pty::Cell cell = s.cell(c.col, c.row);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.fg, c.fg);
        EXPECT_EQ(cell.bg, c.bg);
        EXPECT_EQ(cell.default_fg, c.default_fg);
        EXPECT_EQ(cell.default_bg, c.default_bg);
    }
}

// Besides the cursor, these cases check autowrap. The harness tracks autowrap itself from the
// private-mode sequences, so the table covers lists like "?25;7l", a full reset (ESC c) and
// unrelated modes 1 and 17.
TEST_F(Harness, CursorAndScreenModes) {
    struct Case {
        const char *name;
        const char *printf_format;
        int col, row;
        bool visible, autowrap;
    };
    // "ab\n" leaves the cursor at col 0 because the terminal's output processing turns LF into CR
    // LF. After a Z in column 80 the cursor stays on that column and does not wrap.
    const Case cases[] = {
        {"after text", "abc", 3, 0, true, true},
        {"line end is CR LF on the terminal", "ab\\n", 0, 1, true, true},
        {"moved", "\\033[10;20H", 19, 9, true, true},
        {"hidden", "\\033[?25l", 0, 0, false, true},
        {"hidden then shown", "\\033[?25l\\033[?25h", 0, 0, true, true},
        {"last column holds the cursor", "\\033[1;80HZ", 79, 0, true, true},
        {"autowrap off", "\\033[?7l", 0, 0, true, false},
        {"autowrap off among other modes", "\\033[?25;7l", 0, 0, false, false},
        {"autowrap off then on", "\\033[?7l\\033[?7h", 0, 0, true, true},
        {"full reset turns autowrap on", "\\033[?7l\\033c", 0, 0, true, true},
        {"other private mode leaves autowrap", "\\033[?1l\\033[?17l", 0, 0, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PtySession s("/usr/bin/printf", with_args({c.printf_format}));
        ASSERT_TRUE(s.wait_exit());
        pty::Cursor cur = s.cursor();
        EXPECT_EQ(cur.col, c.col);
        EXPECT_EQ(cur.row, c.row);
        EXPECT_EQ(cur.visible, c.visible);
        EXPECT_EQ(s.autowrap(), c.autowrap);
    }
}

// seq prints 30 lines, each with a line end. That is 31 rows including the empty row under "30".
// On 25 rows, 31 - 25 = 6 rows scroll away.
TEST_F(Harness, RowsScrollIntoTheScrollbackAndTextIsFound) {
    PtySession s("/usr/bin/seq", with_args({"1", "30"}));
    ASSERT_TRUE(s.wait_exit());
    // Thirty lines and a line end on 25 rows: 1 to 6 went to the scrollback, 7 to 30
    // remain, the cursor below them.
    ASSERT_EQ(s.scrollback().size(), 6u);
    // Scrollback rows are padded to the full 80 columns, just as row_text pads.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.scrollback()[static_cast<std::size_t>(i)], std::to_string(i + 1) + std::string(79, ' '));
    EXPECT_EQ(s.row_text(0), "7" + std::string(79, ' '));
    EXPECT_EQ(s.text_at(0, 23, 3), "30 ");
    EXPECT_EQ(s.row_text(24), std::string(80, ' '));
    // find_text gives (col, row): "29" is the 29th line, 6 rows above the screen, so it sits on
    // row 22.
    EXPECT_EQ(s.find_text("29"), std::make_pair(0, 22));
    EXPECT_EQ(s.find_text("31"), std::nullopt);
    EXPECT_EQ(s.cursor().row, 24);
}

// Each box glyph is three UTF-8 bytes but one cell. "x" is at byte 7 of the output but in cell 3.
TEST_F(Harness, FindTextCountsCellsNotBytes) {
    PtySession s("/usr/bin/printf", with_args({"\\342\\225\\224\\342\\225\\220 x"}));
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.find_text("x"), std::make_pair(3, 0));
    // The awaited text is matched glyph by glyph against the cells, multi-byte glyphs included.
    EXPECT_TRUE(s.wait_for_text_at(0, 0, "\u2554\u2550 x"));
}

// The hex strings follow the modifier rule in the header, parameter 1 + modifiers. Ctrl (4) gives
// ";5", Shift ";2", Alt on Delete ";3", and Ctrl|Shift on F1 ";6" with the SS3 final P. Enter,
// which takes no parameter, gets ESC in front for Alt. Ctrl+Backspace and Shift+Tab have forms of
// their own.
TEST_F(Harness, KeysArriveAsXtermBytes) {
    struct Case {
        Key key;
        int modifiers;
        const char *hex;
    };
    const Case cases[] = {
        {Key::Enter, pty::None, "0d"},
        {Key::Escape, pty::None, "1b"},
        {Key::Backspace, pty::None, "7f"},
        {Key::Backspace, pty::Ctrl, "08"},
        {Key::Tab, pty::None, "09"},
        {Key::Tab, pty::Shift, "1b 5b 5a"},
        {Key::KeypadEnter, pty::None, "1b 4f 4d"},
        {Key::Up, pty::None, "1b 5b 41"},
        {Key::Down, pty::None, "1b 5b 42"},
        {Key::Right, pty::None, "1b 5b 43"},
        {Key::Left, pty::None, "1b 5b 44"},
        {Key::Home, pty::None, "1b 5b 48"},
        {Key::End, pty::None, "1b 5b 46"},
        {Key::PageUp, pty::None, "1b 5b 35 7e"},
        {Key::PageDown, pty::None, "1b 5b 36 7e"},
        {Key::Insert, pty::None, "1b 5b 32 7e"},
        {Key::Delete, pty::None, "1b 5b 33 7e"},
        {Key::F1, pty::None, "1b 4f 50"},
        {Key::F2, pty::None, "1b 4f 51"},
        {Key::F3, pty::None, "1b 4f 52"},
        {Key::F4, pty::None, "1b 4f 53"},
        {Key::F5, pty::None, "1b 5b 31 35 7e"},
        {Key::F6, pty::None, "1b 5b 31 37 7e"},
        {Key::F7, pty::None, "1b 5b 31 38 7e"},
        {Key::F8, pty::None, "1b 5b 31 39 7e"},
        {Key::F9, pty::None, "1b 5b 32 30 7e"},
        {Key::F10, pty::None, "1b 5b 32 31 7e"},
        {Key::F11, pty::None, "1b 5b 32 33 7e"},
        {Key::F12, pty::None, "1b 5b 32 34 7e"},
        {Key::Up, pty::Ctrl, "1b 5b 31 3b 35 41"},
        {Key::Left, pty::Shift, "1b 5b 31 3b 32 44"},
        {Key::Delete, pty::Alt, "1b 5b 33 3b 33 7e"},
        {Key::F1, pty::Ctrl | pty::Shift, "1b 5b 31 3b 36 50"},
        {Key::F12, pty::Ctrl, "1b 5b 32 34 3b 35 7e"},
        {Key::Enter, pty::Alt, "1b 0d"},
    };
    // The test types only after "ready" appears. Typed too early, the bytes would be echoed and
    // buffered by the terminal, which starts in line mode.
    PtySession s(kProbe, with_args({"keys"}));
    ASSERT_TRUE(s.wait_for_text("ready"));
    // The counter makes every expected line differ from the one before. Otherwise a wait could
    // succeed on the previous key's report still on row 0.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hex);
        s.key(c.key, c.modifiers);
        // "!" closes each key's group of bytes. Its own byte (21) is never part of the expected
        // hex.
        s.type("!");
        ASSERT_TRUE(s.wait_for_text_at(0, 0, std::to_string(++n) + ": " + c.hex + "."));
    }
}

// Ctrl-C and Ctrl-Z arrive as the bytes 03 and 1a and not as signals. So the probe's keys mode
// must have signals off. ctrl() treats upper and lower case letters alike, and '[' gives ESC.
TEST_F(Harness, TextAndControlKeysArriveAsTyped) {
    struct Case {
        std::function<void(PtySession &)> send;
        const char *hex;
    };
    const Case cases[] = {
        {[](PtySession &s) { s.type("aZ 1"); }, "61 5a 20 31"},
        {[](PtySession &s) { s.type("\u00e4"); }, "c3 a4"},
        {[](PtySession &s) { s.ctrl('c'); }, "03"},
        {[](PtySession &s) { s.ctrl('Z'); }, "1a"},
        {[](PtySession &s) { s.ctrl('['); }, "1b"},
        {[](PtySession &s) { s.send(std::string("\0\xff", 2)); }, "00 ff"},
    };
    PtySession s(kProbe, with_args({"keys"}));
    ASSERT_TRUE(s.wait_for_text("ready"));
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hex);
        c.send(s);
        s.type("!");
        ASSERT_TRUE(s.wait_for_text_at(0, 0, std::to_string(++n) + ": " + c.hex + "."));
    }
    // '1' has no control character, so ctrl() reports a non-fatal failure instead of sending
    // anything.
    EXPECT_NONFATAL_FAILURE(s.ctrl('1'), "no Ctrl+1 key");
}

TEST_F(Harness, ExitStatusOrSignal) {
    struct Case {
        const char *name;
        const char *command;
        std::function<void(PtySession &)> act;
        int status;
    };
    auto nothing = [](PtySession &) {};
    const Case cases[] = {
        {"exit status", "exit 3", nothing, 3},
        {"success", "true", nothing, 0},
        {"killed itself", "kill -TERM $$", nothing, 128 + SIGTERM},
        {"crash signal leaves no core", "kill -SEGV $$", nothing, 128 + SIGSEGV},
        {"Ctrl-C at a read", "echo ready; read x", [](PtySession &s) { s.ctrl('c'); }, 130},
        {"Ctrl-\\ at a read", "echo ready; read x", [](PtySession &s) { s.ctrl('\\'); },
         128 + SIGQUIT},
        {"SIGTERM at a read", "echo ready; read x", [](PtySession &s) { s.signal(SIGTERM); },
         128 + SIGTERM},
        {"SIGKILL at a read", "echo ready; read x", [](PtySession &s) { s.signal(SIGKILL); },
         128 + SIGKILL},
        {"Ctrl-D ends the read", "echo ready; read x || exit 4", [](PtySession &s) { s.ctrl('d'); },
         4},
    };
    // Every case runs in this directory, so a core file from the SEGV case would land where the
    // last check looks.
    testsupport::TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Options o = shell(c.command);
        o.cwd = dir.path();
        PtySession s("/bin/sh", o);
        // Only commands that print "ready" are waited for. The keys or signals then reach the
        // shell while it sits in read, not while it is still starting.
        if (std::string(c.command).find("ready") != std::string::npos) {
            ASSERT_TRUE(s.wait_for_text("ready"));
        }
        c.act(s);
        ASSERT_TRUE(s.wait_exit());
        EXPECT_TRUE(s.exited());
        EXPECT_EQ(s.exit_status(), c.status);
    }
    // Expects an empty result for "core" in the shared directory after all cases.
    EXPECT_EQ(dir.read("core"), "");
}

// A test started from a shell in the background inherits SIGINT ignored; the program must
// still get the default actions and an empty signal mask.
TEST_F(Harness, ProgramGetsDefaultSignalsWhateverTheTestHas) {
    // SIGINT is ignored and SIGTERM blocked only while the two sessions are created. Then the
    // programs start from a process with those settings. Both are restored before the checks, so
    // the test process itself is unchanged afterwards.
    struct sigaction ignore = {}, old_int = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &old_int);
    sigset_t term, old_mask;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigprocmask(SIG_BLOCK, &term, &old_mask);

    PtySession interrupted("/bin/sh", shell("echo ready; read x"));
    PtySession terminated("/bin/sh", shell("echo ready; read x"));

    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    sigaction(SIGINT, &old_int, nullptr);

    // Status 130 shows the program got SIGINT's default action. Below, 128 + SIGTERM shows that
    // SIGTERM was not left blocked.
    ASSERT_TRUE(interrupted.wait_for_text("ready"));
    interrupted.ctrl('c');
    ASSERT_TRUE(interrupted.wait_exit());
    EXPECT_EQ(interrupted.exit_status(), 130);
    ASSERT_TRUE(terminated.wait_for_text("ready"));
    terminated.signal(SIGTERM);
    ASSERT_TRUE(terminated.wait_exit());
    EXPECT_EQ(terminated.exit_status(), 128 + SIGTERM);
}

// The shell's read is stopped by Ctrl-Z and resumed by SIGCONT. After that, the typed line still
// reaches it.
TEST_F(Harness, CtrlZStopsTheProgramAndSigcontResumesIt) {
    PtySession s("/bin/sh", shell("echo ready; read x; echo \"got $x\""));
    ASSERT_TRUE(s.wait_for_text("ready"));
    s.ctrl('z');
    ASSERT_TRUE(s.wait_stopped());
    EXPECT_FALSE(s.exited());
    s.signal(SIGCONT);
    // Enter on a terminal is CR. In line mode the terminal turns it into the line end that read
    // waits for.
    s.type("abc\r");
    ASSERT_TRUE(s.wait_for_text("got abc"));
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
}

// Here wait_stopped returns as soon as the program has ended. The message carries the exit status
// instead of waiting out the deadline.
TEST_F(Harness, WaitStoppedFailsWhenTheProgramEnds) {
    PtySession s("/bin/sh", shell("exit 5"));
    auto r = s.wait_stopped();
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("ended (status 5) instead of stopping"),
              std::string::npos)
        << r.message();
}

// modes() reads the pty's settings after the program has ended, so they are what the program left.
// "true" changes nothing and shows the defaults. "raw" clears ICANON and ISIG but not ECHO, hence
// the extra -echo.
TEST_F(Harness, ModesAsTheProgramLeftThem) {
    struct Case {
        const char *command;
        bool echo, icanon, isig;
    };
    const Case cases[] = {
        {"true", true, true, true},
        {"stty -echo", false, true, true},
        {"stty -icanon", true, false, true},
        {"stty -isig", true, true, false},
        {"stty raw -echo", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        PtySession s("/bin/sh", shell(c.command));
        ASSERT_TRUE(s.wait_exit());
        ASSERT_EQ(s.exit_status(), 0);
        pty::Modes m = s.modes();
        EXPECT_EQ(m.echo, c.echo);
        EXPECT_EQ(m.icanon, c.icanon);
        EXPECT_EQ(m.isig, c.isig);
    }
}

// The test's own environment is set to NO_COLOR=1 and TERM=vt100. The "defaults" case then shows
// that neither reaches the program. Both are restored at the end.
TEST_F(Harness, EnvironmentHasTheTerminalDefaultsAndChanges) {
    // The test's own environment must not leak NO_COLOR or another TERM into the program.
    const char *term = std::getenv("TERM");
    // The value is copied because setenv below may invalidate the pointer getenv returned.
    std::string saved_term = term ? term : "";
    setenv("NO_COLOR", "1", 1);
    setenv("TERM", "vt100", 1);
    struct Case {
        const char *name;
        std::vector<std::pair<std::string, std::optional<std::string>>> env;
        const char *shown;
    };
    // "${X--}" prints "-" only when X is unset, so "NO_COLOR empty" shows [] and not [-].
    // "${LANG-x}" prints x when LANG is unset.
    const Case cases[] = {
        {"defaults", {}, "[xterm-256color][C.UTF-8][-][x]"},
        {"NO_COLOR set", {{"NO_COLOR", "1"}}, "[xterm-256color][C.UTF-8][1][x]"},
        {"NO_COLOR empty", {{"NO_COLOR", ""}}, "[xterm-256color][C.UTF-8][][x]"},
        {"plain C locale", {{"LC_ALL", std::nullopt}, {"LANG", "C"}}, "[xterm-256color][-][-][C]"},
        {"no TERM", {{"TERM", std::nullopt}}, "[-][C.UTF-8][-][x]"},
        {"later change wins", {{"TERM", "dumb"}, {"TERM", "linux"}}, "[linux][C.UTF-8][-][x]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The shell prints all four values in one line without a line end, so output() holds
        // exactly the bracketed text.
        Options o = shell("printf '[%s][%s][%s][%s]' \"${TERM--}\" \"${LC_ALL--}\" "
                          "\"${NO_COLOR--}\" \"${LANG-x}\"");
        o.env = c.env;
        // LANG is removed first, so the test's own LANG cannot show. The case's changes come after
        // it and win, as "plain C locale" shows with LANG=C.
        o.env.insert(o.env.begin(), {"LANG", std::nullopt});
        PtySession s("/bin/sh", o);
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(s.output(), c.shown);
    }
    unsetenv("NO_COLOR");
    if (term) setenv("TERM", saved_term.c_str(), 1);
    else unsetenv("TERM");
}

// pwd's line end arrives as "\r\n" through the terminal's output processing.
TEST_F(Harness, WorkingDirectory) {
    testsupport::TempDir dir;
    Options o = shell("pwd");
    o.cwd = dir.path();
    PtySession s("/bin/sh", o);
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.output(), dir.path() + "\r\n");
}

// The file has mode 0644, so executing it fails with "Permission denied". The last case fails on
// the directory change before anything runs.
TEST_F(Harness, StartFailuresThrowWithTheReason) {
    testsupport::TempDir dir;
    dir.write("not-a-program", "text\n");
    std::string text_file = dir.file("not-a-program");
    chmod(text_file.c_str(), 0644);
    struct Case {
        std::string path;
        const char *cwd;
        const char *reason;
    };
    const Case cases[] = {
        {"/nonexistent/program", "", "cannot start /nonexistent/program: No such file"},
        {text_file, "", "not-a-program: Permission denied"},
        {"/bin/sh", "/nonexistent/dir", "cannot change to /nonexistent/dir: No such file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Options o;
        o.cwd = c.cwd;
        try {
            PtySession s(c.path, o);
            // Reached only if the constructor returned, which counts as a failure.
            ADD_FAILURE() << "started";
        } catch (const std::runtime_error &e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// row_text's length equals the width because every blank is a one-byte space.
TEST_F(Harness, SizeAndResize) {
    Options big = with_args({"size"});
    big.cols = 120;
    big.rows = 40;
    PtySession wide(kProbe, big);
    EXPECT_TRUE(wide.wait_for_text("size 120x40"));
    EXPECT_EQ(wide.cols(), 120);
    EXPECT_EQ(wide.row_text(0).size(), 120u);

    PtySession s(kProbe, with_args({"size"}));
    ASSERT_TRUE(s.wait_for_text("size 80x25"));
    // resize sends SIGWINCH, and the probe answers with "winch" and the new size.
    s.resize(40, 12);
    ASSERT_TRUE(s.wait_for_text("winch 40x12"));
    EXPECT_EQ(s.cols(), 40);
    EXPECT_EQ(s.rows(), 12);
    EXPECT_EQ(s.row_text(0).size(), 40u);
    // Column 40 is one past the last column at width 40.
    EXPECT_EQ(s.cell(40, 0).text, "");  // outside the screen
    s.resize(80, 25);
    ASSERT_TRUE(s.wait_for_text("winch 80x25"));
    EXPECT_EQ(s.row_text(24).size(), 80u);
}

// The preamble leaves the cursor at col 10, row 1 (0-based). The position report is 1-based, hence
// "2;11". The probe's line starts at that cursor and shows each ESC of the answers as "^[".
TEST_F(Harness, PreambleIsWhatTheTerminalShowedBefore) {
    Options o = with_args({"query", "2000"});
    o.preamble = "$ make\r\n$ ./probe ";
    PtySession s(kProbe, o);
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.text_at(0, 0, 6), "$ make");
    // The position report (1-based) and the device attributes, then the text at the cursor.
    EXPECT_EQ(s.text_at(10, 1, 26), "answer ^[[2;11R^[[?1;2c   ");
    // output() holds only the program's bytes. The preamble is absent, and the program's first 7
    // bytes are its two queries: ESC[6n (4 bytes) and ESC[c (3 bytes).
    EXPECT_EQ(s.output().substr(0, 7), "\x1b[6n\x1b[c");
}

// With queries left unanswered, the probe is expected to report "no answer". On a miss, the screen
// dump is shown.
TEST_F(Harness, UnansweredQueries) {
    Options o = with_args({"query", "300"});
    o.answer_queries = false;
    PtySession s(kProbe, o);
    ASSERT_TRUE(s.wait_exit());
    EXPECT_TRUE(s.find_text("no answer").has_value()) << s.dump();
}

// Each wait gets 0.05 s, so every case fails quickly while sh is still blocked in read. "hello" is
// at col 0, so the wait at col 1 cannot succeed.
TEST_F(Harness, FailedWaitsSayWhatAndShowTheScreen) {
    PtySession s("/bin/sh", shell("printf 'hello\\nworld'; read x"));
    ASSERT_TRUE(s.wait_for_text("world"));
    struct Case {
        const char *name;
        std::function<::testing::AssertionResult()> wait;
        const char *says;
    };
    const Case cases[] = {
        {"text", [&] { return s.wait_for_text("absent", 0.05); }, "\"absent\" anywhere, in vain"},
        {"text at", [&] { return s.wait_for_text_at(1, 0, "hello", 0.05); },
         "\"hello\" at col 1, row 0, in vain"},
        {"condition", [&] { return s.wait_until([] { return false; }, "never", 0.05); },
         "for never, in vain"},
        {"exit", [&] { return s.wait_exit(0.05); }, "for the program to end, in vain"},
        {"stop", [&] { return s.wait_stopped(0.05); }, "for the program to stop, in vain"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto r = c.wait();
        std::string m = r.message();
        EXPECT_FALSE(r);
        EXPECT_NE(m.find(c.says), std::string::npos) << m;
        // The dump frames each row as its number, " |" and the full row. The cursor line reports
        // col 5, row 1, just after "world".
        EXPECT_NE(m.find("  0 |hello    "), std::string::npos) << m;
        EXPECT_NE(m.find("  1 |world    "), std::string::npos) << m;
        EXPECT_NE(m.find("cursor at col 5, row 1, program running"), std::string::npos) << m;
    }
}

// With an hour-long deadline, the test passes in good time only if the wait returns once printf
// has ended and nothing more can arrive.
TEST_F(Harness, WaitEndsEarlyWhenTheProgramHasEnded) {
    // With a deadline far off, the wait still returns once nothing more can come.
    Options o = with_args({"bye"});
    o.timeout_seconds = 3600;
    PtySession s("/usr/bin/printf", o);
    auto r = s.wait_for_text("never");
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("ended (status 0) before the screen showed"),
              std::string::npos)
        << r.message();
    // Typing into an ended program fails non-fatally with "cannot type".
    EXPECT_NONFATAL_FAILURE(s.type("x"), "cannot type");
}

TEST_F(Harness, LongOutputIsDrainedWhileWaiting) {
    // Far more than the pty buffer: the program blocks unless the harness keeps reading.
    PtySession s("/usr/bin/seq", with_args({"200000"}));
    ASSERT_TRUE(s.wait_exit(60));
    EXPECT_EQ(s.exit_status(), 0);
    std::size_t bytes = 0;
    // Each number's digits plus 2 bytes, since the terminal turns every LF into CR LF.
    for (int i = 1; i <= 200000; ++i) bytes += std::to_string(i).size() + 2;  // CR LF
    EXPECT_EQ(s.output().size(), bytes);
    // The last number is on row 23, since the cursor sits on the empty row 24.
    EXPECT_EQ(s.text_at(0, 23, 7), "200000 ");
}

TEST_F(Harness, LongInputIsTypedWhileTheProgramWrites) {
    // cat repeats every line: typing far more than the pty buffers hold must keep reading
    // the output, or both sides block. Without echo, since the terminal drops echoes under
    // such pressure, and cat's copy is then exact.
    PtySession s("/bin/sh", shell("stty -echo; echo ready; exec cat"));
    ASSERT_TRUE(s.wait_for_text("ready"));
    std::string line = std::string(60, 'x') + "\r";
    std::string input;
    // 2000 lines of 61 bytes: 122000 bytes, far more than the pty buffers.
    for (int i = 0; i < 2000; ++i) input += line;
    s.type(input + "end\r");
    // "end" is the last line cat repeats. It is on row 23 once everything typed before it has come
    // back.
    ASSERT_TRUE(s.wait_for_text_at(0, 23, "end"));
    // Ctrl-D on an empty line ends cat's input, so cat exits with status 0.
    s.ctrl('d');
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
    std::string copy;
    for (int i = 0; i < 2000; ++i) copy += std::string(60, 'x') + "\r\n";
    EXPECT_EQ(s.output(), "ready\r\n" + copy + "end\r\n");
}

}  // namespace
