// The terminal object over a pseudo-terminal, the test standing as the terminal on its other
// end: the start-up question answered and not, the hand-back once however often it is asked
// for, and taking the terminal back.
#include "terminal.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <string>

#include "core/input_buffer.h"
#include "core/key_reader.h"
#include "pty_pair.h"
#include "terminal_modes.h"
#include "vterm_screen.h"

using platform::InputBuffer;
using platform::KeyReader;
using platform::Terminal;

namespace {

// One pseudo-terminal for the whole process: the key mode is saved for the first terminal it
// is entered on, as in a program, so every test here uses that same one. It echoes nothing
// from the start, so the answers a test types ahead are not shown before the terminal
// object turns echo off.
PtyPair &pty() {
    static PtyPair p;
    return p;
}

// Everything the terminal end has been sent so far: it reads until the bytes have stopped
// coming for a while, generous since the machine may be busy.
std::string sent() {
    std::string out;
    char buf[4096];
    pollfd p{pty().master, POLLIN, 0};
    while (::poll(&p, 1, 150) > 0 && (p.revents & POLLIN)) {
        ssize_t n = ::read(pty().master, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

// The terminal's answers to the start-up question, typed ahead as a terminal sends them.
void answer(const std::string &bytes) {
    ASSERT_EQ(::write(pty().master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

struct TerminalTest : ::testing::Test {
    InputBuffer input{pty().slave};
    KeyReader keys{input, true};
    testvt::Screen vt{80, 25};

    void SetUp() override {
        ASSERT_GE(pty().slave, 0);
        platform::modes::taken_back();  // each test starts with the terminal its own
        sent();                         // and nothing left of the test before
    }
    Terminal::Setup setup() {
        Terminal::Setup s;
        s.out_fd = pty().slave;
        s.keys = &keys;
        s.cols = 80;
        s.rows = 25;
        return s;
    }
    // Shows what was sent on the test's screen.
    std::string show() {
        const std::string out = sent();
        vt.write(out);
        return out;
    }
    void print(Terminal &t, const std::string &s) {
        t.write(s.data(), s.size());
        t.before_input();
    }
};

TEST_F(TerminalTest, TheAnsweredQuestionPutsTheModelsCursorWhereTheTerminalSaid) {
    vt.write("$ ./program\r\n$ ");  // a shell's lines stay where they are
    answer("\x1b[5;10R\x1b[?62;22c");
    Terminal t(setup());
    EXPECT_TRUE(t.has_keyboard());
    EXPECT_EQ(t.model().cursor_x(), 9);
    EXPECT_EQ(t.model().cursor_y(), 4);
    vt.write("\x1b[5;10H");  // where the real terminal's cursor stood
    const std::string out = show();
    EXPECT_NE(out.find("\x1b[6n"), std::string::npos) << "the question was asked";
    print(t, "x");
    show();
    EXPECT_EQ(vt.at(9, 4).glyph, U'x');
    EXPECT_EQ(vt.at(0, 0).glyph, U'$') << "the shell's lines were not cleared";
    t.hand_back();
}

TEST_F(TerminalTest, WithoutAnAnswerInTimeTheScreenIsClearedAndTheCursorTopLeft) {
    vt.write("$ ./program\r\n$ ");
    Terminal t(setup());
    EXPECT_EQ(t.model().cursor_x(), 0);
    EXPECT_EQ(t.model().cursor_y(), 0);
    print(t, "x");
    show();
    EXPECT_EQ(vt.at(0, 0).glyph, U'x');
    for (int col = 1; col < 11; ++col) {
        const char32_t g = vt.at(col, 0).glyph;
        EXPECT_TRUE(g == U' ' || g == 0) << "column " << col << " still shows the shell's text";
    }
    EXPECT_EQ(vt.cursor_col(), 1);
    EXPECT_EQ(vt.cursor_row(), 0);
    t.hand_back();
}

TEST_F(TerminalTest, TheSecondHandBackWritesNothing) {
    answer("\x1b[1;1R\x1b[?62c");
    Terminal t(setup());
    print(t, "last words");
    show();
    t.hand_back();
    const std::string first = show();
    EXPECT_FALSE(first.empty()) << "the first hand-back puts the terminal right";
    EXPECT_EQ(vt.cursor_row(), 1) << "the cursor below the output";
    t.hand_back();
    EXPECT_EQ(sent(), "");
    t.write("more", 4);  // output after the hand-back waits for the terminal to come back
    t.before_input();
    EXPECT_EQ(sent(), "");
}

TEST_F(TerminalTest, TakingTheTerminalBackRepaintsIt) {
    answer("\x1b[1;1R\x1b[?62c");
    Terminal t(setup());
    print(t, "kept");
    show();
    t.hand_back();
    show();
    vt.write("\x1b[2J\x1b[H$ ls\r\n");  // a command ran on the terminal meanwhile
    t.take_back();
    show();
    std::string row;
    for (int col = 0; col < 4; ++col) row += static_cast<char>(vt.at(col, 0).glyph);
    EXPECT_EQ(row, "kept");
    t.take_back();  // taken back already: nothing more
    EXPECT_EQ(sent(), "");
    t.hand_back();
}

}  // namespace
