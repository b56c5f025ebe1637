// Input on every channel, as a user meets it: keys from a terminal that has no view (TERM
// dumb, output redirected) taken one at a time, terminal reports at a key wait that are never
// keys, German text typed and shown back, and a file name typed beyond ASCII.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pty_harness.h"
#include "private_locales.h"
#include "run_program.h"

using pty::PtySession;
using testsupport::program_path;
using testsupport::TempDir;

namespace {

// Waits until the program reads a key: the terminal is out of line mode.
::testing::AssertionResult reading_a_key(PtySession &s) {
    return s.wait_until([&] { return !s.modes().icanon; }, "the terminal out of line mode");
}

// The rows of the screen that start with `text`.
int rows_starting_with(const PtySession &s, const std::string &text) {
    int n = 0;
    for (int y = 0; y < s.rows(); ++y)
        if (s.row_text(y).compare(0, text.size(), text) == 0) ++n;
    return n;
}

std::size_t occurrences(const std::string &text, const std::string &what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string file_text(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Keys typed one at a time, without Enter and without echo, also where nothing can be drawn.
TEST(KeyboardWithoutAView, KeysAreTakenAtOnceAndLinesWithTheTerminalsEditing) {
    // TERM=dumb: plain text on the terminal. The prompt shows before the line is typed, the
    // terminal's own line editing echoes it, and the pause takes one key without Enter.
    pty::Options o;
    o.set_env("TERM", "dumb");
    PtySession s(program_path("scanecho"), o);
    ASSERT_TRUE(s.wait_for_text("Integer eingeben:"));
    s.type("12 3.5 Gr\u00fc\u00dfe\r");
    ASSERT_TRUE(s.wait_for_text("String=Gr\u00fc\u00dfe"));
    ASSERT_TRUE(s.wait_for_text("Press any key to continue . . . "));
    ASSERT_TRUE(reading_a_key(s));
    s.type("x");
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
    EXPECT_EQ(s.find_text("x"), std::nullopt) << "the key is not echoed\n" << s.dump();
    EXPECT_TRUE(s.modes().echo && s.modes().icanon);
}

TEST(KeyboardWithoutAView, QueensRunsOnSingleKeysWithItsOutputRedirected) {
    TempDir dir;
    const std::string log = dir.file("log");
    pty::Options o;
    o.cwd = dir.path();
    o.args = {"-c", "exec \"$0\" > \"$1\"", program_path("queens"), log};
    PtySession s("/bin/sh", o);
    for (const char *key : {"o", "3", "5", "c"}) {
        ASSERT_TRUE(reading_a_key(s)) << "before " << key;
        s.type(key);
    }
    // The run asks for keys between solutions too, each time for a moment only; the menu's
    // wait comes after the output of the whole run and the menu drawn again, which are
    // written out before it. A key typed before that wait would meet the terminal's echo.
    ASSERT_TRUE(s.wait_until(
        [&] {
            const std::string text = file_text(log);
            const std::size_t end = text.find("92    ");
            return end != std::string::npos && text.find("<C>alculate", end) != std::string::npos;
        },
        "the whole run and the menu again in the log"));
    ASSERT_TRUE(reading_a_key(s));
    s.type("e");
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
    for (const char *key : {"o", "3", "5", "c", "e"})
        EXPECT_EQ(s.find_text(key), std::nullopt) << key << " was echoed\n" << s.dump();
    EXPECT_TRUE(s.modes().echo && s.modes().icanon);
    EXPECT_NE(file_text(dir.file("ndame.txt")).find(">>>Solution [92]"), std::string::npos);
}

// Keys and lines typed ahead in one write reach the key reads and the line reads in the
// order they were typed, whatever shows the program: a view, a dumb terminal, or a file.
TEST(TypeAhead, KeysAndLinesTypedAheadArriveInOrder) {
    const std::string typed = "4cyy.txt\rx1x0x";
    struct Case {
        const char *what;
        const char *term;
        bool redirected, piped;
    } cases[] = {
        {"with a view", "xterm-256color", false, false},
        {"on a dumb terminal", "dumb", false, false},
        {"with the output in a file", "xterm-256color", true, false},
        {"from a pipe, with a view", "xterm-256color", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        pty::Options o;
        o.cwd = dir.path();
        o.set_env("TERM", c.term);
        std::string path = program_path("arraysort");
        if (c.redirected) {
            o.args = {"-c", "exec \"$0\" > \"$1\"", path, dir.file("log")};
            path = "/bin/sh";
        } else if (c.piped) {
            // A script ends its lines with LF, as a file does.
            o.args = {"-c", "printf '%s' \"$1\" | exec \"$0\"", path, "4cyy.txt\nx1x0x"};
            path = "/bin/sh";
        }
        PtySession s(path, o);
        // FILENAME: the drive as a key, the name as a line; then a key for the pause, WRITE,
        // a key, END and the last pause: all in one write.
        if (!c.piped) {
            ASSERT_TRUE(reading_a_key(s));
            s.type(typed);
        }
        ASSERT_TRUE(s.wait_exit()) << s.dump();
        EXPECT_EQ(s.exit_status(), 0);
        EXPECT_TRUE(std::filesystem::exists(dir.file("yy.txt"))) << s.dump();
        EXPECT_FALSE(std::filesystem::exists(dir.file("test.txt")));
    }
    SCOPED_TRACE("from a pipe, without a view");
    TempDir dir;
    testsupport::RunOptions o;
    o.input = "4cyy.txt\nx1x0x";
    o.cwd = dir.path();
    o.env = {{"LC_ALL", "C.UTF-8"}};
    EXPECT_EQ(testsupport::run_program(program_path("arraysort"), o).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("yy.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("test.txt")));
}

TEST(TypeAhead, ALineTypedAheadOfAKeyReadIsShownAsItIsTaken) {
    // Without a view the terminal does not echo while a key is read: the name typed ahead
    // shows once the line read takes it.
    TempDir dir;
    pty::Options o;
    o.cwd = dir.path();
    o.set_env("TERM", "dumb");
    PtySession s(program_path("arraysort"), o);
    ASSERT_TRUE(reading_a_key(s));
    s.type("4cyy.txt\r");
    ASSERT_TRUE(s.wait_for_text(">>Ready"));
    EXPECT_TRUE(s.find_text("C:\\yy.txt").has_value()) << s.dump();
    s.type("x0x");
    ASSERT_TRUE(s.wait_exit());
}

// What a terminal sends besides keys, arriving while a program waits for one: only the key
// typed after it counts.
TEST(TerminalReports, AtAKeyWaitAreNeverKeys) {
    struct Case {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"a late answer to the start-up cursor question", "\x1b[1;1R\x1b[?62;22c"},
        {"an old-style mouse click", "\x1b[M e!\x1b[M#e!"},
        {"an SGR mouse click", "\x1b[<0;12;5M\x1b[<0;12;5m"},
        {"a colour answer", "\x1b]11;rgb:ffff/ffff/ffff\x1b\\\x1b]10;rgb:0/0/0\x07"},
        {"focus out and in", "\x1b[O\x1b[I"},
        {"a mode report", "\x1b[?2004;2$y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        pty::Options o;
        o.answer_queries = false;  // the start-up question stays unanswered until the test answers
        PtySession s(program_path("keycodes"), o);
        ASSERT_TRUE(s.wait_for_text("Press keys to see them."));
        ASSERT_TRUE(reading_a_key(s));
        s.send(c.bytes);
        s.type("x");
        ASSERT_TRUE(s.wait_for_text("code  120"));
        s.type("qq");
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(rows_starting_with(s, "code"), 3) << s.dump();  // x, q, q
    }
}

TEST(TerminalReports, AMouseClickLeavesTheOptionsDialogOpen) {
    TempDir dir;
    pty::Options o;
    o.cwd = dir.path();
    PtySession s(program_path("queens"), o);
    ASSERT_TRUE(s.wait_for_text("<O>ptions"));
    s.type("o");
    ASSERT_TRUE(s.wait_for_text("(5) - Exit Options"));
    // A click whose column byte is 'e', the dialog's key that ends the program.
    s.send("\x1b[M e!\x1b[M#e!");
    s.type("4");
    ASSERT_TRUE(s.wait_for_text("Select drive (A),(B),(C),(...),(Z)"));
    s.type("c\r5e");
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
}

// keycodes shows under each key the bytes of that key alone: not the terminal's late answers
// to the start-up question, nor the other keys that came in the same read.
TEST(Keycodes, EachKeyShowsItsOwnBytes) {
    pty::Options o;
    o.answer_queries = false;
    PtySession s(program_path("keycodes"), o);
    ASSERT_TRUE(s.wait_for_text("Press keys to see them."));
    ASSERT_TRUE(reading_a_key(s));
    s.send("\x1b[5;1R\x1b[?62;22c\x1b[Aq\xC3\xA4\x1bOP");
    ASSERT_TRUE(s.wait_for_text("F1"));
    const char *rows[] = {
        "codes 224  72  Up          bytes: 1b 5b 41  ESC [ A",
        "code  113      'q'         bytes: 71  q",
        "code  132      ",
        "codes   0  59  F1          bytes: 1b 4f 50  ESC O P",
    };
    for (int i = 0; i < 4; ++i) {
        const int row = s.find_text("Press keys")->second + 2 + i;
        EXPECT_EQ(s.row_text(row).compare(0, std::strlen(rows[i]), rows[i]), 0) << s.dump();
    }
    EXPECT_NE(s.find_text("bytes: c3 a4"), std::nullopt) << s.dump();
    s.type("qq");
    ASSERT_TRUE(s.wait_exit());
}

// German text typed at the keyboard reaches the program and comes back as typed.
TEST(TypedText, GermanTextComesBackAsTyped) {
    struct Case {
        std::string program, wait, typed, shown;
    } cases[] = {
        {"echoline", "", "Gr\u00fc\u00dfe \u00e4\u00f6\u00fc\r", "Gr\u00fc\u00dfe \u00e4\u00f6\u00fc"},
        {"scanecho", "Integer eingeben:", "1 2.5 F\u00fc\u00dfe\r", "String=F\u00fc\u00dfe"},
        {"userform", "NAME         :", "M\u00fcller J\u00fcrgen 42 12345\r", "NAME         :M\u00fcller"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        PtySession s(program_path(c.program));
        if (c.wait.empty()) {
            ASSERT_TRUE(reading_a_key(s));
        } else {
            ASSERT_TRUE(s.wait_for_text(c.wait));
        }
        s.type(c.typed);
        if (c.program == "userform") {
            s.type("a b 1 2\ra b 1 2\r");
            ASSERT_TRUE(s.wait_for_text("NOW YOU WILL SEE THE ENTERED USER DATA"));
            s.type("x");
        }
        ASSERT_TRUE(s.wait_for_text(c.shown));
    }
}

// The name is typed in the terminal's codeset and the file on disk carries the same bytes:
// UTF-8 (also in the C locale), or Latin-1 bytes in a Latin-1 locale, drawn or not.
TEST(TypedText, AFileNameBeyondAsciiNamesTheFileInTheLocalesCodeset) {
    const testsupport::PrivateLocales &locales = testsupport::PrivateLocales::get();
    ASSERT_TRUE(locales.has("de_DE.ISO-8859-1")) << "localedef could not build the locale";
    struct Case {
        const char *what;
        std::vector<std::pair<std::string, std::string>> env;
        std::string name;  // typed, and on disk
    } cases[] = {
        {"UTF-8", {}, "m\u00fcll.txt"},
        {"C", {{"LC_ALL", "C"}}, "m\u00fcll.txt"},
        {"Latin-1", locales.env("de_DE.ISO-8859-1"), "m\xFCll.txt"},
        {"Latin-1 without a view", locales.env("de_DE.ISO-8859-1"), "m\xFCll.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        pty::Options o;
        o.cwd = dir.path();
        for (const auto &e : c.env) o.set_env(e.first, e.second);
        if (std::string(c.what).find("without a view") != std::string::npos) o.set_env("TERM", "dumb");
        PtySession s(program_path("arraysort"), o);
        // The n-th pause prompt: with a view or without, where earlier ones may still show.
        auto pause = [&s](std::size_t n) {
            return s.wait_until([&s, n] { return occurrences(s.output(), "Press any key") >= n; },
                                "pause prompt");
        };
        ASSERT_TRUE(s.wait_for_text("Select (0) for [END]"));
        s.type("4");
        ASSERT_TRUE(s.wait_for_text("Select drive"));
        s.type("c");
        ASSERT_TRUE(s.wait_for_text("Please enter filename"));
        s.type(c.name + "\r");
        ASSERT_TRUE(pause(1));
        s.type("x1");  // WRITE
        ASSERT_TRUE(pause(2));
        s.type("x0");  // READ
        ASSERT_TRUE(pause(3));
        s.type("x");
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(s.output().find("ERROR"), std::string::npos) << s.dump();
        std::vector<std::string> names;
        for (const auto &e : std::filesystem::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{c.name});
    }
}

}  // namespace
