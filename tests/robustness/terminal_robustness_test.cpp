// Every program of the suite on a terminal under what users and terminals do to it: the
// window shrunk to 40 x 12 and grown back in the middle of a run, Ctrl-C and SIGTERM while
// it waits for a key, escape sequences it cannot know arriving as input, and a light theme
// (no black background of its own).
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pty_harness.h"
#include "program_list.h"
#include "run_program.h"

using pty::PtySession;
using testsupport::program_path;
using testsupport::TempDir;

namespace {

// One step of a run: wait until `wait` shows (the last thing the program writes before it
// reads; empty: until the program has taken over the terminal) and `gone` (a text of the
// screen before, if not empty) no longer does, then type `input`.
struct Step {
    std::string wait;
    std::string input;
    std::string gone = {};
};

struct Program {
    const char *name;
    std::vector<std::string> args;
    std::vector<Step> steps;  // a complete run; the last input ends it
    int status;               // its exit status
    std::size_t resize_at;    // the step before whose input the window shrinks and grows
    bool same_screen_every_run = true;  // false: addresses or clock times on the screen
};

void PrintTo(const Program &p, std::ostream *os) { *os << p.name; }

const std::string kPause = "Press any key to continue . . .";

const Program kPrograms[] = {
    {"queens", {},
     {{"Calctime=0.000 sec", "o"},
      {"(5) - Exit Options", "111112"},
      {"Singlestep=yes", "5c"},
      {"(S) - Exit manual Step", "s"},
      {"<O>ptions", "e"}},
     0, 3, false},
    {"arraysort", {},
     {{"Select (0) for [END]", "1"}, {kPause, "x"}, {"Select (0) for [END]", "0"}, {kPause, "x"}},
     0, 1},
    {"quadratic", {},
     {{"Variable b=", "-3\r"}, {"Variable c=", "2"}, {"Variable c=2", "\r"}, {"x2=1.000", "k"}},
     0, 2},
    {"complexpolar", {},
     {{"Wert fuer Variable a eingeben:", "3\r"}, {"Wert fuer Variable b eingeben:", "4\r"},
      {"Betrag=5.000000", "k"}},
     0, 2},
    {"formula", {},
     {{"Variable a eingeben", "10\r"}, {"Variable b eingeben", "1\r"}, {"c=3.000000", "k"}}, 0, 1},
    {"divider", {}, {{"U2.7 = 5.000 Volt", "k"}}, 0, 0},
    {"userform", {},
     {{"Please enter data of user [1]", "Doe\rJohn\r42\r12345\r"},
      {"Please enter data of user [2]", "Roe\rJane\r30\r99999\r"},
      {"Please enter data of user [3]", "Poe\rEdgar\r40\r10115\r"},
      {"NOW YOU WILL SEE THE ENTERED USER DATA", "a"},
      {"ZIPCODE      :12345", "b"},
      {"ZIPCODE      :99999", "c"},
      {"ZIPCODE      :10115", "d"}},
     0, 4},
    {"userrecords", {},
     {{"USER [1] : WRITE DATA", "Ann\rLee\r1990\r"},
      {"USER [2] : WRITE DATA", "Bob\rRoe\r1985\r"},
      {"USER [3] : WRITE DATA", "Cy\rPoe\r2000\r"},
      {kPause, "a"},
      {"BIRTHDAY  :      1990", "b"},
      {"BIRTHDAY  :      1985", "c"},
      {"BIRTHDAY  :      2000", "d"},
      {kPause, "e"}},
     0, 4},
    {"floatcast", {}, {{"Zahl=", "7\r"}, {"fzahl2ul=3.000000", "k"}, {"Zahl=", "0\r", "fzahl2"}}, 0, 1},
    {"factrec", {}, {{"n Fakultaet=", "5\r"}, {"n!=120", "k"}}, 0, 1},
    {"factloop", {}, {{"n Fakultaet= ", "5\r"}, {"n!=120", "k"}}, 0, 1},
    {"sqrttime", {}, {{kPause, "k"}}, 0, 0, false},
    {"chararrays", {}, {{kPause, "k"}}, 0, 0},
    {"switchcount", {}, {{"10", "k"}}, 0, 0},
    {"slogan", {}, {{"C", "a"}, {"ist die", "b"}, {"beste Programmiersprache", "c"}}, 0, 1},
    {"hello", {}, {{"Hello World", "k"}}, 0, 0},
    {"charfilter", {},
     {{"Enter characters:", "12,5\r"}, {"There is/are [4] valid sign(s)", "k"}}, 0, 1},
    {"numorchar", {}, {{"", "5x\r"}, {"Ist eine Zahl", "x5\r"}, {"Ist ein Zeichen", "end\r"}}, 0, 1},
    {"echoline", {}, {{"", "hello\r"}, {kPause, "k"}}, 0, 1},
    {"scanecho", {},
     {{"Integer eingeben:", "12\r"}, {"Float eingeben:", "3.5\r"}, {"String eingeben:", "abc\r"},
      {kPause, "k"}},
     0, 3},
    {"triangle", {"3", "4", "5"}, {{kPause, "k"}}, 0, 0},
    {"convert", {},
     {{"Please Input String:", "123abc\r"}, {"Please Input Integer:", "-42\r"},
      {"Please Input Double:", "3.25\r"}, {kPause, "k"}},
     0, 3},
    {"heapbubble", {}, {{kPause, "k"}, {kPause, "k", "Pwrite[100] Value 1 "}}, 0, 0},
    {"addresses", {}, {{kPause, "k"}}, 0, 0, false},
    {"stackdemo", {}, {{kPause, "k"}}, 0, 0},
    {"hexvar", {}, {{kPause, "k"}}, 0, 0, false},
    {"arrayaddr", {}, {{kPause, "k"}}, 0, 0, false},
    {"nameprint", {}, {{"Quiben", "k"}}, 0, 0},
    {"callstruct", {}, {{kPause, "k"}}, 0, 0},
    {"callbyref", {}, {{kPause, "k"}}, 0, 0},
};

// Sequences a terminal may send that are no key of the suite: replies to queries nobody
// made, mouse and focus reports, paste brackets, function keys beyond F12, odd forms.
const std::string kUnknownSequences =
    "\x1b[99~\x1b[?1;2c\x1b[>0;276;0c\x1b[12;40R\x1b[<0;3;4M\x1b[<0;3;4m\x1b[I\x1b[O"
    "\x1b[200~\x1b[201~\x1b[25~\x1b[34~\x1b[1;5z\x1bOz\x1b[[Z";

struct Snapshot {
    std::vector<std::string> rows;
    int col = 0, row = 0;
};

Snapshot snapshot(const PtySession &s) {
    Snapshot shot;
    for (int r = 0; r < s.rows(); ++r) shot.rows.push_back(s.row_text(r));
    shot.col = s.cursor().col;
    shot.row = s.cursor().row;
    return shot;
}

std::string shown(const Snapshot &shot) {
    std::string text;
    for (const std::string &r : shot.rows) text += "|" + r + "|\n";
    return text;
}

// `count` cells of a row of full-width text, from cell `from` on.
std::string cells(const std::string &row, int from, int count) {
    std::string part;
    int cell = -1;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++cell;
        if (cell >= from + count) break;
        if (cell >= from) part += row[i];
    }
    return part;
}

// The small window shows a part of the full screen, from some top row and left column on
// (the view follows the cursor), apart from the last row, which may hold the notice that
// names the size needed.
bool shows_part_of(const PtySession &s, const Snapshot &full) {
    const int rows = s.rows(), cols = s.cols();
    const bool notice = s.row_text(rows - 1).rfind(" Needs", 0) == 0;
    for (int top = 0; top + rows <= static_cast<int>(full.rows.size()); ++top) {
        for (int left = 0; left + cols <= 80; ++left) {
            bool same = true;
            for (int r = 0; r < rows && same; ++r) {
                if (notice && r == rows - 1) continue;
                same = s.row_text(r) == cells(full.rows[static_cast<std::size_t>(top + r)], left, cols);
            }
            if (same) return true;
        }
    }
    return false;
}

TEST(TerminalRobustnessScripts, EveryProgramHasOne) {
    EXPECT_EQ(robustness::names_of(kPrograms), robustness::suite_programs());
}

class TerminalRobustness : public ::testing::TestWithParam<Program> {
protected:
    void SetUp() override {
        std::setlocale(LC_ALL, "C.UTF-8");
    }

    std::unique_ptr<PtySession> start() {
        pty::Options o;
        o.args = GetParam().args;
        o.cwd = drive.path();
        o.timeout_seconds = 20;
        return std::make_unique<PtySession>(program_path(GetParam().name), o);
    }

    // Waits for a step's moment to type.
    static ::testing::AssertionResult reach(PtySession &s, const Step &step) {
        if (step.wait.empty())
            return s.wait_until([&] { return !s.modes().icanon; }, "the program's own terminal modes");
        if (step.gone.empty()) return s.wait_for_text(step.wait);
        return s.wait_until(
            [&] { return s.find_text(step.wait) && !s.find_text(step.gone); },
            "\"" + step.wait + "\" without \"" + step.gone + "\"");
    }

    static ::testing::AssertionResult restored(const PtySession &s) {
        pty::Modes m = s.modes();
        if (m.echo && m.icanon && m.isig && s.autowrap() && s.cursor().visible)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "echo " << m.echo << ", line mode " << m.icanon << ", signals " << m.isig
               << ", autowrap " << s.autowrap() << ", cursor shown " << s.cursor().visible;
    }

    void expect_undisturbed(const std::function<void(PtySession &)> &disturb, bool also_at_start);

    TempDir drive;  // drive C of the run
};

TEST_P(TerminalRobustness, ShrinkingAndGrowingTheWindowMidRun) {
    const Program &p = GetParam();
    auto s = start();
    for (std::size_t i = 0; i < p.steps.size(); ++i) {
        ASSERT_TRUE(reach(*s, p.steps[i])) << "step " << i;
        if (i == p.resize_at) {
            const Snapshot before = snapshot(*s);
            const std::size_t written = s->output().size();
            s->resize(40, 12);
            // The program's repaint, not only what the terminal kept when it shrank.
            ASSERT_TRUE(s->wait_until([&] { return s->output().size() > written && shows_part_of(*s, before); },
                                      "a part of the screen in the small window"))
                << shown(before);
            s->resize(80, 25);
            ASSERT_TRUE(s->wait_until(
                [&] {
                    Snapshot now = snapshot(*s);
                    return now.rows == before.rows && now.col == before.col && now.row == before.row;
                },
                "the whole screen again"))
                << shown(before) << "cursor at (" << before.col << "," << before.row << ")";
        }
        s->type(p.steps[i].input);
    }
    ASSERT_TRUE(s->wait_exit());
    EXPECT_EQ(s->exit_status(), p.status);
    EXPECT_TRUE(restored(*s));
}

TEST_P(TerminalRobustness, InterruptAndTerminateAtAKeyWait) {
    const Program &p = GetParam();
    struct Way {
        const char *what;
        int sig;
    } ways[] = {{"Ctrl-C", SIGINT}, {"SIGTERM", SIGTERM}};
    for (const Way &w : ways) {
        SCOPED_TRACE(w.what);
        auto s = start();
        for (std::size_t i = 0; i + 1 < p.steps.size(); ++i) {
            ASSERT_TRUE(reach(*s, p.steps[i]));
            s->type(p.steps[i].input);
        }
        ASSERT_TRUE(reach(*s, p.steps.back()));
        if (w.sig == SIGINT)
            s->ctrl('c');
        else
            s->signal(w.sig);
        ASSERT_TRUE(s->wait_exit());
        EXPECT_EQ(s->exit_status(), 128 + w.sig);
        EXPECT_TRUE(restored(*s));
    }
}

// Runs the program twice, the second time with `disturb` before every input (and, with
// `also_at_start`, right after the start, while it does its first work): the
// disturbance must change nothing, neither what the screen shows at the last wait nor how
// the run ends.
void TerminalRobustness::expect_undisturbed(const std::function<void(PtySession &)> &disturb,
                                            bool also_at_start) {
    const Program &p = GetParam();
    std::optional<Snapshot> plain;
    for (bool disturbed : {false, true}) {
        SCOPED_TRACE(disturbed ? "disturbed" : "plain");
        auto s = start();
        // Typed bytes must wait for the program's first screen; size changes need not.
        if (disturbed && also_at_start) disturb(*s);
        for (std::size_t i = 0; i < p.steps.size(); ++i) {
            ASSERT_TRUE(reach(*s, p.steps[i])) << "step " << i;
            if (i + 1 == p.steps.size()) {
                if (!disturbed) {
                    plain = snapshot(*s);
                } else if (p.same_screen_every_run) {
                    // The text awaited may show in a frame painted for a size the terminal
                    // has left already; the frame for the last size follows.
                    s->wait_until([&] { return shown(snapshot(*s)) == shown(*plain); },
                                  "the screen of the undisturbed run");
                    EXPECT_EQ(shown(snapshot(*s)), shown(*plain));
                }
            }
            if (disturbed) disturb(*s);
            s->type(p.steps[i].input);
        }
        ASSERT_TRUE(s->wait_exit());
        EXPECT_EQ(s->exit_status(), p.status);
        EXPECT_TRUE(restored(*s));
    }
}

TEST_P(TerminalRobustness, UnknownEscapeSequencesAreNoKeys) {
    expect_undisturbed([](PtySession &s) { s.send(kUnknownSequences); }, false);
}

// Size changes that arrive while the program writes or reads, without waiting for their
// repaint: each one interrupts what the program is doing.
TEST_P(TerminalRobustness, SizeChangesWhileItWorks) {
    expect_undisturbed([](PtySession &s) {
        for (int k = 0; k < 3; ++k) {
            s.resize(40, 12);
            s.resize(80, 25);
        }
    }, true);
}

// A repaint under load reaches the terminal in several reads, and a glyph's bytes may be
// split between two of them; the screen read back must still show the glyph.
TEST(TerminalGlyphs, AGlyphSplitAcrossTwoWritesShowsWhole) {
    std::setlocale(LC_ALL, "C.UTF-8");
    pty::Options o;
    // The section sign (C2 A7) in two writes, with a read of the terminal between them.
    o.args = {"-c", "stty -echo; printf 'a\\302'; read x; printf '\\247b'; read x"};
    PtySession s("/bin/sh", o);
    ASSERT_TRUE(s.wait_for_text("a"));
    s.type("\n");
    ASSERT_TRUE(s.wait_for_text("a\u00a7b"));
    s.type("\n");
    ASSERT_TRUE(s.wait_exit());
}

// True when the bytes paint a black background of their own (SGR 40).
bool paints_black_background(const std::string &out) {
    for (std::size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 1)) {
        std::size_t j = i + 2;
        while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) ++j;
        if (j < out.size() && out[j] == 'm' && (";" + out.substr(i + 2, j - i - 2) + ";").find(";40;") != std::string::npos)
            return true;
    }
    return false;
}

// A black background is always the terminal's own, so a light-themed terminal shows no
// black strips: no cell shows an explicit black background at any step, and no byte of
// the whole run asks for one.
TEST_P(TerminalRobustness, BlackIsTheTerminalsOwnBackground) {
    const Program &p = GetParam();
    auto s = start();
    for (std::size_t i = 0; i < p.steps.size(); ++i) {
        ASSERT_TRUE(reach(*s, p.steps[i])) << "step " << i;
        for (int y = 0; y < s->rows(); ++y)
            for (int x = 0; x < s->cols(); ++x) {
                const pty::Cell c = s->cell(x, y);
                ASSERT_TRUE(c.default_bg || c.bg != 0) << "step " << i << ", cell " << x << "," << y;
            }
        s->type(p.steps[i].input);
    }
    ASSERT_TRUE(s->wait_exit());
    EXPECT_FALSE(paints_black_background(s->output()));
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, TerminalRobustness, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program> &param) {
                             return std::string(param.param.name);
                         });

}  // namespace
