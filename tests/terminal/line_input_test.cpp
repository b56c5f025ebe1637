// Line input in a pseudo-terminal as users type it: editing keys, typed glyphs and Tabs
// that stay text, history, pastes, long lines that wrap and scroll with the terminal's
// cursor on the line, Ctrl-D, and bracketed paste on only while a line is read.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "pty_harness.h"
#include "run_program.h"

using pty::Key;
using pty::PtySession;

namespace {

const std::string kPause = "Press any key to continue . . .";
const std::string kPasteOn = "\x1b[?2004h";
const std::string kPasteOff = "\x1b[?2004l";

// True once the program asked for bracketed paste, which it does when a line read starts.
bool reading_line(PtySession &s) {
    return s.wait_until([&] { return s.output().find(kPasteOn) != std::string::npos; },
                        "a line read");
}

// Whether the program last switched bracketed paste on.
bool paste_mode_on(const std::string &out) {
    const std::size_t on = out.rfind(kPasteOn), off = out.rfind(kPasteOff);
    return on != std::string::npos && (off == std::string::npos || off < on);
}

std::string trimmed(std::string row) {
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

TEST(LineInput, EcholineGivesBackTheEditedLine) {
    struct Case {
        const char *what;
        std::function<void(PtySession &)> keys;
        std::string line;     // as the echo shows it
        std::string written = {};  // as echoline writes it back (empty: the same)
    } cases[] = {
        {"the section sign is a character", [](PtySession &s) { s.type("Absatz § 5"); },
         "Absatz § 5"},
        // Written back, ♪ (13) is a carriage return: "d←e" lands over "a☺b".
        {"glyphs with codes below 32 are characters",
         [](PtySession &s) { s.type("a☺b♦c♪d←e"); }, "a☺b♦c♪d←e", "d←e♦c"},
        {"Home, Right, End",
         [](PtySession &s) {
             s.type("hllo");
             s.key(Key::Home);
             s.key(Key::Right);
             s.type("e");
             s.key(Key::End);
             s.type("!");
         },
         "hello!"},
        {"Left, Delete",
         [](PtySession &s) {
             s.type("abcd");
             s.key(Key::Left);
             s.key(Key::Left);
             s.key(Key::Delete);
         },
         "abd"},
        {"Insert overwrites",
         [](PtySession &s) {
             s.type("abcd");
             s.key(Key::Home);
             s.key(Key::Insert);
             s.type("xy");
         },
         "xycd"},
        {"Ctrl-W, Ctrl-A, Ctrl-E, Ctrl-K, Ctrl-D",
         [](PtySession &s) {
             s.type("one twoo");
             s.ctrl('w');
             s.type("two three");
             s.ctrl('a');
             s.ctrl('d');
             s.type("O");
             s.ctrl('e');
             s.type("!");
             s.key(Key::Left);
             s.key(Key::Left);
             s.ctrl('k');
         },
         "One two thre"},
        {"Ctrl-U and Escape clear the line",
         [](PtySession &s) {
             s.type("junk");
             s.ctrl('u');
             s.type("more junk");
             s.wait_for_text_at(0, 0, "more junk ");
             s.key(Key::Escape);
             // A key right behind ESC would make it an Alt key: wait for the cleared line.
             s.wait_until([&] { return trimmed(s.row_text(0)).empty(); }, "the cleared line");
             s.type("ok");
         },
         "ok"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PtySession s(testsupport::program_path("echoline"));
        ASSERT_TRUE(reading_line(s));
        c.keys(s);
        ASSERT_TRUE(s.wait_for_text_at(0, 0, c.line));
        s.key(Key::Enter);
        ASSERT_TRUE(s.wait_for_text(kPause));
        EXPECT_EQ(trimmed(s.row_text(0)), c.line) << "the echo";
        EXPECT_EQ(trimmed(s.row_text(1)), c.written.empty() ? c.line : c.written)
            << "what gets read";
        s.type("k");
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(s.exit_status(), 0);
    }
}

TEST(LineInput, ProgramsReadTabsAndGlyphsAsText) {
    struct Case {
        std::string program;
        std::string prompt;
        std::string typed;
        std::vector<std::string> shown;
        bool waits_for_a_key;  // at its end
    } cases[] = {
        {"scanecho", "Integer eingeben:", "12\t3.5\tabc\r",
         {"Integer=12", "Float=3.50", "String=abc"}, true},
        {"charfilter", "Enter characters:", "12§5\r", {"Quantity of charaters=[4]"}, true},
        {"numorchar", "", "x\te\r", {"Ist ein Zeichen"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        PtySession s(testsupport::program_path(c.program));
        if (!c.prompt.empty()) {
            ASSERT_TRUE(s.wait_for_text(c.prompt));
        }
        ASSERT_TRUE(reading_line(s));
        s.type(c.typed);
        for (const std::string &text : c.shown) EXPECT_TRUE(s.wait_for_text(text));
        if (c.waits_for_a_key) s.type("k");
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(s.exit_status(), 0);
    }
}

TEST(LineInput, UpAtUserformsSecondPromptBringsBackTheFirstLine) {
    PtySession s(testsupport::program_path("userform"));
    ASSERT_TRUE(s.wait_for_text("NAME         :"));
    s.type("Doe\r");
    ASSERT_TRUE(s.wait_for_text("FIRSTNAME    :"));
    s.key(Key::Up);
    ASSERT_TRUE(s.wait_for_text("FIRSTNAME    :Doe"));
    EXPECT_EQ(s.cursor().col, 17) << "the cursor at the end of the recalled line";
    s.type("\r42\r12345\r");
    ASSERT_TRUE(s.wait_for_text("Please enter data of user [2]"));
    s.key(Key::Up);
    s.key(Key::Up);
    s.key(Key::Up);
    s.key(Key::Up);
    s.key(Key::Up);  // past the oldest line it stays there
    ASSERT_TRUE(s.wait_for_text("NAME         :Doe"));
    s.type("\rJane\r30\r99999\rPoe\rEdgar\r40\r10115\r");
    ASSERT_TRUE(s.wait_for_text("NOW YOU WILL SEE THE ENTERED USER DATA"));
    s.type("a");
    ASSERT_TRUE(s.wait_for_text("ZIPCODE      :12345"));
    EXPECT_TRUE(s.find_text("NAME         :Doe").has_value());
    EXPECT_TRUE(s.find_text("FIRSTNAME    :Doe").has_value());
    s.type("bcd");
    ASSERT_TRUE(s.wait_exit());
}

TEST(LineInput, APasteOf5000CharactersRingsOnce) {
    PtySession s(testsupport::program_path("echoline"));
    ASSERT_TRUE(reading_line(s));
    std::string text;
    for (int i = 0; i < 5000; ++i) text += static_cast<char>('a' + i % 26);
    s.send("\x1b[200~" + text + "\x1b[201~");
    s.key(Key::Enter);
    ASSERT_TRUE(s.wait_for_text(kPause));
    EXPECT_EQ(std::count(s.output().begin(), s.output().end(), '\a'), 1);
    // The line kept its first 4096 characters; echoline reads 31 of them.
    EXPECT_TRUE(s.find_text(text.substr(0, 31)).has_value());
    EXPECT_TRUE(s.find_text(text.substr(4000, 80)).has_value())
        << "the line's last whole row as it wrapped";
    s.type("k");
    ASSERT_TRUE(s.wait_exit());
}

TEST(LineInput, LineEndsInAPasteEndLinesAndTheRestWaits) {
    PtySession s(testsupport::program_path("scanecho"));
    ASSERT_TRUE(s.wait_for_text("Integer eingeben:"));
    ASSERT_TRUE(reading_line(s));
    s.send("\x1b[200~12\r3.5\rab");
    s.send("c\x1b[201~");
    ASSERT_TRUE(s.wait_for_text("String eingeben:abc"));
    s.key(Key::Enter);
    EXPECT_TRUE(s.wait_for_text("Integer=12"));
    EXPECT_TRUE(s.wait_for_text("Float=3.50"));
    EXPECT_TRUE(s.wait_for_text("String=abc"));
    ASSERT_TRUE(s.wait_for_text(kPause));
    s.type("k");
    ASSERT_TRUE(s.wait_exit());
}

// A line longer than a row wraps and one longer than the console scrolls it; editing keys
// reach all of it, and the terminal's cursor stays on the line's cursor.
TEST(LineInput, LongLinesWrapAndScrollWithTheCursorOnTheLine) {
    struct Case {
        int lines_before;  // rows of output before the line read
        int length;        // characters typed
        int end_col, end_row;    // the cursor after typing
        int home_col, home_row;  // the cursor after Home
    } cases[] = {
        {0, 100, 20, 1, 0, 0},
        {23, 200, 40, 24, 0, 22},    // a row scrolls as the line passes the bottom
        {0, 2100, 20, 24, 0, 0},     // longer than the console: Home scrolls back
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        PtySession s(TERM_PROBE_PATH,
                     [&] {
                         pty::Options o;
                         o.args = {"lines:" + std::to_string(c.lines_before), "line"};
                         return o;
                     }());
        ASSERT_TRUE(reading_line(s));
        std::string text;
        for (int i = 0; i < c.length; ++i) text += static_cast<char>('A' + i % 26);
        s.type(text);
        auto at = [&](int col, int row) {
            return [&s, col, row] { return s.cursor().col == col && s.cursor().row == row; };
        };
        EXPECT_TRUE(s.wait_until(at(c.end_col, c.end_row), "the cursor after the line"));
        s.key(Key::Home);
        EXPECT_TRUE(s.wait_until(at(c.home_col, c.home_row), "the cursor at the line's start"));
        EXPECT_EQ(s.text_at(c.home_col, c.home_row, 26), text.substr(0, 26));
        s.key(Key::Delete);
        s.key(Key::End);
        EXPECT_TRUE(s.wait_until(at(c.end_col - 1, c.end_row), "the cursor after the shorter line"));
        s.key(Key::Enter);
        ASSERT_TRUE(s.wait_for_text("line [" + text.substr(1, 15) + "]"));
        ASSERT_TRUE(s.wait_exit());
    }
}

// What a line read leaves unread stays for the next line read, never for _getch.
TEST(LineInput, TheRestOfALineIsNoKey) {
    pty::Options o;
    o.args = {"scan", "key", "line"};
    PtySession s(TERM_PROBE_PATH, o);
    ASSERT_TRUE(reading_line(s));
    s.type("12 rest\r");
    ASSERT_TRUE(s.wait_for_text("number 12 (1)"));
    s.type("k");
    ASSERT_TRUE(s.wait_for_text("key 107"));
    ASSERT_TRUE(s.wait_for_text("line [ rest]"));
    ASSERT_TRUE(s.wait_exit());
}

TEST(LineInput, CtrlDOnAnEmptyLineEndsTheInputForKeysToo) {
    pty::Options o;
    o.args = {"line", "key", "print:not reached"};
    PtySession s(TERM_PROBE_PATH, o);
    ASSERT_TRUE(reading_line(s));
    s.ctrl('d');
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
    EXPECT_TRUE(s.find_text("line [] eof").has_value());
    EXPECT_FALSE(s.find_text("not reached").has_value());
    EXPECT_FALSE(s.find_text("key").has_value());
}

// Bracketed paste is on while a line is read and off at every other moment the user has the
// terminal: between reads, after the program, and while it is stopped or killed mid-line.
TEST(LineInput, BracketedPasteIsOnOnlyWhileALineIsRead) {
    {
        PtySession s(testsupport::program_path("echoline"));
        ASSERT_TRUE(reading_line(s));
        s.type("x\r");
        ASSERT_TRUE(s.wait_for_text(kPause));
        EXPECT_FALSE(paste_mode_on(s.output())) << "at the pause after the read";
        s.type("k");
        ASSERT_TRUE(s.wait_exit());
        EXPECT_FALSE(paste_mode_on(s.output()));
    }
    {
        PtySession s(testsupport::program_path("echoline"));
        ASSERT_TRUE(reading_line(s));
        s.type("half");
        ASSERT_TRUE(s.wait_for_text("half"));
        s.ctrl('z');
        ASSERT_TRUE(s.wait_stopped());
        EXPECT_TRUE(s.wait_until([&] { return !paste_mode_on(s.output()); }, "paste mode off"))
            << "while stopped";
        s.signal(SIGCONT);
        EXPECT_TRUE(s.wait_until([&] { return paste_mode_on(s.output()); }, "paste mode again"));
        s.type(" line\r");
        ASSERT_TRUE(s.wait_for_text(kPause));
        EXPECT_EQ(trimmed(s.row_text(1)), "half line");
        s.ctrl('c');
        ASSERT_TRUE(s.wait_exit());
    }
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        PtySession s(testsupport::program_path("echoline"));
        ASSERT_TRUE(reading_line(s));
        s.type("half");
        ASSERT_TRUE(s.wait_for_text("half"));
        s.signal(sig);
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(s.exit_status(), 128 + sig);
        EXPECT_FALSE(paste_mode_on(s.output()));
        EXPECT_TRUE(s.modes().echo);
    }
}

// Whether the cursor shape the program last asked for is the block of overwrite mode.
bool block_cursor(const std::string &out) {
    const std::size_t block = out.rfind("\x1b[2 q"), other = out.rfind("\x1b[0 q");
    return block != std::string::npos && (other == std::string::npos || other < block);
}

// A stop hands the terminal back with its own cursor; the resume brings back what the
// program had: the block cursor of overwrite mode, and the line as it was.
TEST(LineInput, ResumeBringsBackTheOverwriteCursor) {
    PtySession s(testsupport::program_path("echoline"));
    ASSERT_TRUE(reading_line(s));
    s.type("half");
    s.key(Key::Insert);
    ASSERT_TRUE(s.wait_until([&] { return block_cursor(s.output()); }, "the block cursor"));
    s.ctrl('z');
    ASSERT_TRUE(s.wait_stopped());
    EXPECT_TRUE(s.wait_until([&] { return !block_cursor(s.output()); }, "the terminal's own cursor"))
        << "while stopped";
    s.signal(SIGCONT);
    EXPECT_TRUE(s.wait_until([&] { return block_cursor(s.output()); }, "the block cursor again"));
    EXPECT_TRUE(s.wait_until([&] { return s.cursor().visible && !s.autowrap(); }, "the program's modes"));
    s.key(Key::Home);
    s.type("X\r");  // overwrite mode is still on
    ASSERT_TRUE(s.wait_for_text(kPause));
    EXPECT_EQ(trimmed(s.row_text(1)), "Xalf");
    s.ctrl('c');
    ASSERT_TRUE(s.wait_exit());
}

// A line longer than the screen: moving to its start and back to its end shows it again
// without sending its rows to the scrollback twice.
TEST(LineInput, HomeAndEndOnALineLongerThanTheScreenAddEachRowOnce) {
    PtySession s(testsupport::program_path("scanecho"));
    ASSERT_TRUE(reading_line(s));
    std::string line;
    for (int i = 0; i < 500; ++i) {
        char piece[16];
        std::snprintf(piece, sizeof piece, "%04d,", i);
        line += piece;
    }
    s.type(line);
    ASSERT_TRUE(s.wait_for_text("0499,"));
    for (int round = 0; round < 2; ++round) {
        s.key(Key::Home);
        ASSERT_TRUE(s.wait_for_text("0000,0001,")) << "the start of the line in view";
        s.key(Key::End);
        ASSERT_TRUE(s.wait_until([&] { return s.find_text("0499,") && !s.find_text("0000,0001,"); },
                                 "the end of the line in view"));
    }
    s.type("\r");
    ASSERT_TRUE(s.wait_for_text("Float eingeben:"));
    std::vector<std::string> rows = s.scrollback();
    for (int y = 0; y < s.rows(); ++y) rows.push_back(s.row_text(y));
    int starts = 0, ends = 0;
    for (const std::string &row : rows) {
        starts += row.find("0000,0001,") != std::string::npos;
        ends += row.find("0499,") != std::string::npos;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    std::vector<std::string> sorted(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t k = 1; k < sorted.size(); ++k) {
        if (!trimmed(sorted[k]).empty()) {
            EXPECT_NE(sorted[k], sorted[k - 1]) << "a row twice";
        }
    }
    s.ctrl('c');
    ASSERT_TRUE(s.wait_exit());
}

}  // namespace
