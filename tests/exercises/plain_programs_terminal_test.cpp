// The plain exercise programs that wait for a key, each run once in a pseudo-terminal: what
// they show before the wait, the pause prompt, and that one key ends them with the terminal
// restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_harness.h"
#include "run_program.h"

namespace {

const std::string kPrompt = "Press any key to continue . . . ";

// Waits until the screen shows `wait` (or, when it is empty, until the program has taken the
// terminal out of line mode), then types `type` unless it is empty. Before a key the cursor
// must stand where the waiting program left it: right after `wait`, or at the start of the
// row `below` rows further down. A program that has ended has moved it below its output.
struct Step {
    std::string wait;
    std::string type;
    int below = 0;
};

// Screen cells taken by a UTF-8 text.
int cells(const std::string &text) {
    int n = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

struct TerminalCase {
    std::string program;
    std::vector<std::string> args;
    std::vector<Step> steps;  // the last step's key is the one that ends the program
    int status;
};

TEST(PlainExercisesInATerminal, ShowTheirWaitAndEndOnOneKey) {
    const std::vector<TerminalCase> cases = {
        {"charfilter", {}, {
            {"Enter characters:", "12,5\r"},
            // The backspace steps back over the last ";" on the screen.
            {"Valid character ASCI:[49;50;44;53]", ""},
            {"There is/are [4] valid sign(s)", "q", 2}}, 0},
        {"echoline", {}, {{"", "hello there\r"}, {"hello there", ""}, {kPrompt, "x"}}, 0},
        {"scanecho", {}, {
            {"Integer eingeben:", "12 3.5 abc\r"},
            {"String=abc", ""},
            {kPrompt, " "}}, 0},
        {"triangle", {"3", "4", "5"}, {{"Dreieck ist rechtwinklig!", ""}, {kPrompt, "\r"}}, 0},
        {"triangle", {"1", "1"}, {
            {"Parameterfehler! Bitte 3 Parameter eingeben!", ""}, {kPrompt, "k"}}, 1},
        {"convert", {}, {
            {"Please Input String:", "3.75xyz\r"},
            {"Please Input Integer:", "-42\r"},
            {"Please Input Double:", "42\r"},
            {"String2(_gcvt)=42.", ""},
            {kPrompt, "k"}}, 0},
        {"heapbubble", {}, {
            {"Pwrite[100] Value 1", ""},
            {kPrompt, "a"},
            // A hundred lines later the first prompt has scrolled away.
            {"Pwrite[100] Value 100", ""},
            {kPrompt, "b"}}, 0},
        {"addresses", {}, {{"Recursive function is finished", ""}, {"#" + kPrompt, "k"}}, 0},
        {"stackdemo", {}, {{"-\u00A7/&()=)(/&$!=?*'$'", ""}, {kPrompt, "k"}}, 0},
        {"hexvar", {}, {{"Var1=", ""}, {kPrompt, "k"}}, 0},
        {"arrayaddr", {}, {{"Value of adress iarray[5]=0", ""}, {kPrompt, "k"}}, 0},
        {"nameprint", {}, {{"Quiben", "k"}}, 0},
        {"callstruct", {}, {{"cbr119 Telnr =1618033", ""}, {kPrompt, "k"}}, 0},
        {"callbyref", {}, {{"Call by Reference=2", ""}, {kPrompt, "k"}}, 0},
    };
    for (const TerminalCase &c : cases) {
        SCOPED_TRACE(c.program);
        pty::Options o;
        o.args = c.args;
        pty::PtySession s(testsupport::program_path(c.program), o);
        bool seen_all = true;
        for (const Step &step : c.steps) {
            if (step.wait.empty()) {
                seen_all = s.wait_until([&] { return !s.modes().icanon; }, "the terminal taken");
            } else {
                ::testing::AssertionResult seen = s.wait_for_text(step.wait);
                EXPECT_TRUE(seen) << "waiting for " << step.wait;
                seen_all = seen;
            }
            if (!seen_all) break;
            if (!step.type.empty() && !step.wait.empty()) {
                auto at = s.find_text(step.wait);
                ASSERT_TRUE(at.has_value());
                const int col = step.below == 0 ? at->first + cells(step.wait) : 0;
                const int row = at->second + step.below;
                EXPECT_TRUE(s.wait_until(
                    [&] {
                        pty::Cursor k = s.cursor();
                        return k.col == col && k.row == row;
                    },
                    "the cursor at column " + std::to_string(col) + ", row " + std::to_string(row)));
            }
            if (!step.type.empty()) {
                // Still running and still reading keys: the terminal is back in line mode
                // only once the program has ended.
                s.update();
                EXPECT_FALSE(s.exited()) << "ended before the key " << step.type;
                EXPECT_FALSE(s.modes().icanon) << "ended before the key " << step.type;
                s.type(step.type);
            }
        }
        if (!seen_all) continue;
        ::testing::AssertionResult ended = s.wait_exit();
        EXPECT_TRUE(ended);
        if (!ended) continue;
        EXPECT_EQ(s.exit_status(), c.status);
        pty::Modes m = s.modes();
        EXPECT_TRUE(m.echo);
        EXPECT_TRUE(m.icanon);
        EXPECT_TRUE(m.isig);
        EXPECT_TRUE(s.autowrap());
        EXPECT_TRUE(s.cursor().visible);
    }
}

}  // namespace
