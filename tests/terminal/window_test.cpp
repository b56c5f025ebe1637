// The programs in terminal windows as users have them: smaller than the console (the notice
// that names the size needed, the whole frame once the window is large enough), long output
// that the user scrolls back through, and repaints that leave the scrollback alone, read
// through libvterm and, for the history a real multiplexer keeps, through tmux.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "pty_harness.h"
#include "run_program.h"

using pty::PtySession;
using testsupport::program_path;
using testsupport::TempDir;

namespace {

class Window : public ::testing::Test {
protected:
    void SetUp() override { std::setlocale(LC_ALL, "C.UTF-8"); }

    pty::Options sized(int cols, int rows) {
        pty::Options o;
        o.cols = cols;
        o.rows = rows;
        o.cwd = drive.path();
        return o;
    }
    TempDir drive;  // drive C of the run
};

std::string trimmed(const std::string &row) {
    std::size_t end = row.find_last_not_of(' ');
    return end == std::string::npos ? "" : row.substr(0, end + 1);
}

// Every non-blank row the user can reach by scrolling back: the scrollback, then the screen.
std::vector<std::string> reachable_rows(const PtySession &s) {
    std::vector<std::string> rows;
    for (const std::string &r : s.scrollback())
        if (!trimmed(r).empty()) rows.push_back(trimmed(r));
    for (int y = 0; y < s.rows(); ++y)
        if (!trimmed(s.row_text(y)).empty()) rows.push_back(trimmed(s.row_text(y)));
    return rows;
}

// True when the bytes clear the screen (ED 2, or ED from the top) or scroll some other way
// than a line feed: a reverse index, SU/SD, a scrolling region.
bool clears_or_scrolls(const std::string &bytes) {
    for (const char *seq : {"\x1b[2J", "\x1b[H\x1b[J", "\x1b[H\x1b[0J", "\x1bM", "\x1b[S", "\x1b[T", "\x1b[r"})
        if (bytes.find(seq) != std::string::npos) return true;
    for (std::size_t i = bytes.find("\x1b["); i != std::string::npos; i = bytes.find("\x1b[", i + 1)) {
        std::size_t j = i + 2;
        while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) ++j;
        if (j < bytes.size() && (bytes[j] == 'r' || bytes[j] == 'S' || bytes[j] == 'T')) return true;
    }
    return false;
}

// queens' whole frame: the four corners and the texts of its first and last rows.
::testing::AssertionResult whole_queens_frame(const PtySession &s) {
    const bool corners = s.cell(0, 0).text == "\u2554" && s.cell(79, 0).text == "\u2557" &&
                         s.cell(0, 24).text == "\u255A" && s.cell(79, 24).text == "\u255D";
    if (corners && s.find_text("<C>alculate") && s.find_text("Calctime=0.000 sec") && !s.find_text("Needs"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not the whole frame without the notice\n" << s.dump();
}

TEST_F(Window, QueensInASmallWindowNamesTheSizeNeededUntilTheWindowIsLargeEnough) {
    struct Case {
        int cols, rows;
        const char *notice;
    } cases[] = {
        {60, 20, " Needs a window of 80 x 25, this one is 60 x 20 "},
        {80, 24, " Needs a window of 80 x 25, this one is 80 x 24 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.notice);
        PtySession s(program_path("queens"), sized(c.cols, c.rows));
        ASSERT_TRUE(s.wait_for_text_at(0, c.rows - 1, c.notice));
        ASSERT_TRUE(s.wait_for_text("<C>alculate")) << "the menu stays in view";
        s.resize(80, 25);
        ASSERT_TRUE(s.wait_until([&] { return bool(whole_queens_frame(s)); }, "the whole frame"));
        EXPECT_TRUE(s.scrollback().empty()) << "nothing of the frame went to the scrollback";
        s.type("e");
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(s.exit_status(), 0);
        EXPECT_FALSE(s.find_text("Needs"));
    }
}

// In a window too narrow for the long notice, its short form still names both sizes; and
// while the user types a line that runs out of view sideways, the notice says so after
// every key that hides more of it.
TEST_F(Window, TheShortNoticeNamesBothSizesAlsoWhileALineIsTyped) {
    {
        PtySession s(program_path("queens"), sized(30, 8));
        ASSERT_TRUE(s.wait_for_text("80x25 > 30x8"));
        s.type("e");
        ASSERT_TRUE(s.wait_exit());
        EXPECT_FALSE(s.find_text("80x25"));
    }
    PtySession s(program_path("echoline"), sized(30, 8));
    ASSERT_TRUE(s.wait_until([&] { return s.output().find("\x1b[?2004h") != std::string::npos; }, "a line read"));
    const std::string line = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
    for (char ch : line) {
        s.type(std::string(1, ch));
        ASSERT_TRUE(s.wait_for_text(std::string(1, ch)));
    }
    ASSERT_TRUE(s.wait_for_text("GHIJ"));
    EXPECT_TRUE(s.wait_for_text("80x25 > 30x8")) << "the start of the line went out of view";
    EXPECT_TRUE(s.find_text("GHIJ")) << "the notice leaves the typed text in view";
    s.type("\r");
    ASSERT_TRUE(s.wait_for_text("any key to continue"));
    s.type("k");
    ASSERT_TRUE(s.wait_exit());
}

// Without a key the notice goes by itself (after 3 seconds), while the program waits.
TEST_F(Window, TheNoticeGoesByItselfAndGivesTheRowBack) {
    PtySession s(program_path("queens"), sized(80, 24));
    ASSERT_TRUE(s.wait_for_text("Needs a window of 80 x 25"));
    ASSERT_TRUE(s.wait_for_text_at(0, 23, "\u2551File=C:\\ndame.txt", 10));
    EXPECT_FALSE(s.find_text("Needs"));
    s.type("e");
    ASSERT_TRUE(s.wait_exit());
}

// charfilter's echo in a narrow window: the view follows the cursor to the right; when the
// prompt goes out of view the notice tells so, and the next key takes it away.
TEST_F(Window, TheViewFollowsTheEchoSidewaysAndAKeyTakesTheNoticeAway) {
    PtySession s(program_path("charfilter"), sized(60, 20));
    ASSERT_TRUE(s.wait_for_text("Enter characters:"));
    const std::string fits = "1234567890abcdefghij1234567890klmnopqrst12";  // up to the last column
    s.type(fits);
    ASSERT_TRUE(s.wait_for_text("Enter characters:" + fits));
    EXPECT_FALSE(s.find_text("Needs"));
    s.type("Z");
    ASSERT_TRUE(s.wait_for_text("nter characters:" + fits + "Z")) << "one column to the right";
    ASSERT_TRUE(s.wait_for_text_at(0, 19, " Needs a window of 80 x 25, this one is 60 x 20 "));
    s.type("\r");
    ASSERT_TRUE(s.wait_for_text("valid sign(s)"));
    EXPECT_FALSE(s.find_text("Needs")) << "gone with the key";
    s.type("k");
    ASSERT_TRUE(s.wait_exit());
    EXPECT_FALSE(s.find_text("Needs"));
}

// Long output: every row that scrolled off the console is in the terminal's scrollback, in
// order and once, whatever the window's size.
TEST_F(Window, LongOutputReachesTheScrollbackInOrder) {
    std::vector<std::string> heapbubble;
    const std::string pause = "Press any key to continue . . .";
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 1; k <= 100; ++k)
            heapbubble.push_back("Pwrite[" + std::to_string(k) + "] Value " + std::to_string(pass ? k : 101 - k));
        heapbubble.push_back(pause);
    }
    // stackdemo: a thousand rows of symbols without a line end, wrapped at 80 columns.
    std::vector<std::string> glyphs;
    for (int k = 0; k < 1000; ++k)
        for (const char *g : {"-", "\u00a7", "/", "&", "(", ")", "=", ")", "(", "/", "&", "$", "!", "=", "?", "*", "'", "$", "'"})
            glyphs.push_back(g);
    for (char ch : pause + " ") glyphs.push_back(std::string(1, ch));
    std::vector<std::string> stackdemo;
    for (std::size_t i = 0; i < glyphs.size(); i += 80) {
        std::string row;
        for (std::size_t j = i; j < glyphs.size() && j < i + 80; ++j) row += glyphs[j];
        stackdemo.push_back(trimmed(row));
    }

    struct Case {
        const char *program;
        int cols, rows;
        int keys;  // pauses to answer
        const std::vector<std::string> &rows_expected;
    } cases[] = {
        {"heapbubble", 80, 25, 2, heapbubble},
        {"heapbubble", 80, 24, 2, heapbubble},
        {"heapbubble", 60, 20, 2, heapbubble},
        {"stackdemo", 80, 25, 1, stackdemo},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " in " + std::to_string(c.cols) + " x " + std::to_string(c.rows));
        PtySession s(program_path(c.program), sized(c.cols, c.rows));
        auto pauses = [&] {
            int n = 0;
            for (const std::string &r : reachable_rows(s)) n += r.find(pause) != std::string::npos;
            return n;
        };
        for (int k = 1; k <= c.keys; ++k) {
            ASSERT_TRUE(s.wait_until([&] { return !s.modes().icanon && pauses() == k; }, "the pause"));
            if (k == 1 && std::string(c.program) == "heapbubble") {
                std::vector<std::string> first(c.rows_expected.begin(), c.rows_expected.begin() + 101);
                EXPECT_EQ(reachable_rows(s), first) << "the first 100 lines, at the first pause";
            }
            s.type("k");
        }
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(reachable_rows(s), c.rows_expected);
    }
}

// A repaint overwrites the screen in place: its bytes neither clear the screen nor scroll,
// and the scrollback keeps what it had.
TEST_F(Window, RepaintsNeitherClearNorScroll) {
    struct Case {
        const char *what;
        std::function<void(PtySession &)> act;
    } cases[] = {
        {"Ctrl-L", [](PtySession &s) { s.ctrl('l'); }},
        {"a resize", [](PtySession &s) { s.resize(90, 30); }},
        {"coming back after a stop", [](PtySession &s) { s.signal(SIGCONT); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PtySession s(program_path("queens"), sized(80, 25));
        ASSERT_TRUE(s.wait_for_text("Calctime=0.000 sec"));
        if (std::string(c.what) == "coming back after a stop") {
            s.ctrl('z');
            ASSERT_TRUE(s.wait_stopped());
            ASSERT_TRUE(s.wait_until([&] { return s.autowrap(); }, "the terminal handed back"));
        }
        const std::size_t before = s.output().size();
        const std::size_t history = s.scrollback().size();
        c.act(s);
        // The repaint ends with the cursor back at the menu, after the frame's last row.
        ASSERT_TRUE(s.wait_until(
            [&] {
                return s.output().find("Calctime", before) != std::string::npos && !s.autowrap() &&
                       bool(whole_queens_frame(s));
            },
            "the repainted frame"));
        const std::string repaint = s.output().substr(before);
        EXPECT_FALSE(clears_or_scrolls(repaint)) << repaint;
        EXPECT_EQ(s.scrollback().size(), history);
        s.type("e");
        ASSERT_TRUE(s.wait_exit());
    }
}

// tmux keeps a history of what scrolls off; a repaint must not add to it (with a clear, it
// used to copy the whole screen there). Runs only where tmux is installed.
class Tmux {
public:
    // A server of its own each time: one shutting down is never reused.
    Tmux() : socket_("suite-view-" + std::to_string(getpid()) + "-" + std::to_string(count_++)) {}
    ~Tmux() { run("kill-server"); }
    Tmux(const Tmux &) = delete;
    Tmux &operator=(const Tmux &) = delete;

    static bool available() { return std::system("command -v tmux > /dev/null 2>&1") == 0; }

    int run(const std::string &args) const { return std::system((command() + args + " > /dev/null 2>&1").c_str()); }
    std::string output(const std::string &args) const {
        std::string text;
        if (FILE *p = popen((command() + args + " 2>/dev/null").c_str(), "r")) {
            char buf[4096];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
            pclose(p);
        }
        return text;
    }
    // Waits up to 10 seconds for the pane to show `text`.
    bool wait_for(const std::string &text) const {
        for (int i = 0; i < 1000; ++i) {
            if (output("capture-pane -p -t t").find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    std::string command() const { return "env -u TMUX LC_ALL=C.UTF-8 tmux -L " + socket_ + " -f /dev/null "; }
    std::string socket_;
    static inline int count_ = 0;
};

TEST_F(Window, CtrlLAddsNothingToTmuxsHistory) {
    if (!Tmux::available()) GTEST_SKIP() << "tmux is not installed (Debian: apt-get install tmux)";
    Tmux tmux;
    ASSERT_EQ(tmux.run("new-session -d -s t -x 80 -y 25 \"cd '" + drive.path() +
                       "' && env LC_ALL=C.UTF-8 TERM=tmux-256color '" + program_path("queens") +
                       "'; sleep 30\""),
              0);
    ASSERT_TRUE(tmux.wait_for("Calctime=0.000 sec")) << tmux.output("capture-pane -p -t t");
    const std::string before = tmux.output("display -p -t t '#{history_size}'");
    for (int i = 0; i < 3; ++i) tmux.run("send-keys -t t C-l");
    // Keys are taken in order: once the options dialog shows, the repaints are done.
    tmux.run("send-keys -t t o");
    ASSERT_TRUE(tmux.wait_for("(5) - Exit Options")) << tmux.output("capture-pane -p -t t");
    EXPECT_EQ(tmux.output("display -p -t t '#{history_size}'"), before);
}

// Waits up to 10 seconds for `done` to hold of the pane's screen.
bool wait_for_pane(const Tmux &tmux, const std::function<bool(const std::string &)> &done) {
    for (int i = 0; i < 1000; ++i) {
        if (done(tmux.output("capture-pane -p -t t"))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Every line of the pane's history and screen, without trailing blanks.
std::vector<std::string> pane_lines(const Tmux &tmux) {
    std::vector<std::string> lines;
    const std::string text = tmux.output("capture-pane -p -S - -t t");
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(trimmed(text.substr(at, end - at)));
        at = end + 1;
    }
    return lines;
}

// The history of a real multiplexer, which moves rows between its history and its screen
// when the window changes height: after growing and after shrinking at heapbubble's first
// pause, each of its 200 lines is there once, in order.
TEST_F(Window, EveryLineOnceInTmuxsHistoryAfterAResize) {
    if (!Tmux::available()) GTEST_SKIP() << "tmux is not installed (Debian: apt-get install tmux)";
    std::vector<std::string> expected;
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 1; k <= 100; ++k)
            expected.push_back("Pwrite[" + std::to_string(k) + "] Value " + std::to_string(pass ? k : 101 - k));
    struct Case {
        int cols, rows, new_cols, new_rows;
    } cases[] = {{60, 20, 80, 25}, {80, 25, 80, 20}, {80, 25, 60, 25}, {80, 20, 80, 30}};
    for (const Case &c : cases) {
        const std::string size = std::to_string(c.cols) + " x " + std::to_string(c.rows) + " to " +
                                 std::to_string(c.new_cols) + " x " + std::to_string(c.new_rows);
        SCOPED_TRACE(size);
        Tmux tmux;
        ASSERT_EQ(tmux.run("new-session -d -s t -x " + std::to_string(c.cols) + " -y " + std::to_string(c.rows) +
                           " \"cd '" + drive.path() + "' && env LC_ALL=C.UTF-8 TERM=tmux-256color '" +
                           program_path("heapbubble") + "'; echo ended; sleep 30\""),
                  0);
        ASSERT_TRUE(tmux.wait_for("Press any key")) << tmux.output("capture-pane -p -t t");
        tmux.run("resize-window -t t -x " + std::to_string(c.new_cols) + " -y " + std::to_string(c.new_rows));
        // The size change reaches the program before the key does, and it acts on it
        // before it takes the key; a window large enough shows no notice.
        if (c.new_cols >= 80 && c.new_rows >= 25) {
            ASSERT_TRUE(wait_for_pane(tmux, [&](const std::string &screen) {
                return screen.find("Press any key") != std::string::npos && screen.find("Needs") == std::string::npos;
            })) << tmux.output("capture-pane -p -t t");
        }
        tmux.run("send-keys -t t k");
        ASSERT_TRUE(wait_for_pane(tmux, [](const std::string &screen) {
            return screen.find("Pwrite[100] Value 100") != std::string::npos;
        })) << tmux.output("capture-pane -p -t t");
        tmux.run("send-keys -t t k");
        ASSERT_TRUE(tmux.wait_for("ended")) << tmux.output("capture-pane -p -t t");
        std::vector<std::string> got;
        for (const std::string &line : pane_lines(tmux))
            if (line.rfind("Pwrite", 0) == 0) got.push_back(line);
        EXPECT_EQ(got, expected);
    }
}

// In a window narrower than the console every row reaches the history whole, wrapped at
// the window's edge: stackdemo's 19,000 characters are all there, in order.
TEST_F(Window, NarrowWindowsKeepWholeRowsInTmuxsHistory) {
    if (!Tmux::available()) GTEST_SKIP() << "tmux is not installed (Debian: apt-get install tmux)";
    Tmux tmux;
    ASSERT_EQ(tmux.run("new-session -d -s t -x 60 -y 20 \"cd '" + drive.path() +
                       "' && env LC_ALL=C.UTF-8 TERM=tmux-256color '" + program_path("stackdemo") +
                       "'; echo ended; sleep 30\""),
              0);
    ASSERT_TRUE(tmux.wait_for("any key")) << tmux.output("capture-pane -p -t t");
    tmux.run("send-keys -t t k");
    ASSERT_TRUE(tmux.wait_for("ended")) << tmux.output("capture-pane -p -t t");
    std::string all;
    for (const std::string &line : pane_lines(tmux)) {
        if (line == "ended") break;
        all += line;
    }
    std::string expected;
    for (int k = 0; k < 1000; ++k) expected += "-\u00a7/&()=)(/&$!=?*'$'";
    expected += "Press any key to continue . . .";
    EXPECT_EQ(all.substr(0, expected.size()), expected);
    EXPECT_EQ(all.size(), expected.size()) << all.substr(expected.size() > all.size() ? 0 : expected.size());
}

}  // namespace
