// Signals in every window of a program's life: each signal whose default action ends the
// process, sent at a key wait, at a line read, during queens' calculation and while the
// start-up question waits for an answer, ends the program with 128+N and leaves the terminal
// as it was (echo, line mode, line wrapping, no bracketed paste); SIGPIPE and SIGXFSZ end
// nothing; a terminal that hangs up under a program that ignores SIGHUP lets it finish.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "pty_harness.h"
#include "run_program.h"

using pty::PtySession;
using testsupport::program_path;
using testsupport::TempDir;

namespace {

struct Signal {
    const char *name;
    int number;
};

// Every signal whose default action ends the process.
std::vector<Signal> ending_signals() {
    std::vector<Signal> s = {
        {"SIGINT", SIGINT},       {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP},
        {"SIGQUIT", SIGQUIT},     {"SIGUSR1", SIGUSR1}, {"SIGUSR2", SIGUSR2},
        {"SIGALRM", SIGALRM},     {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF},
        {"SIGXCPU", SIGXCPU},     {"SIGSYS", SIGSYS},   {"SIGTRAP", SIGTRAP},
        {"SIGSEGV", SIGSEGV},     {"SIGBUS", SIGBUS},   {"SIGFPE", SIGFPE},
        {"SIGILL", SIGILL},       {"SIGABRT", SIGABRT}, {"SIGIO", SIGIO},
        {"SIGPWR", SIGPWR},       {"SIGSTKFLT", SIGSTKFLT},
        {"SIGRTMIN", SIGRTMIN},   {"SIGRTMAX", SIGRTMAX},
    };
    return s;
}

// The terminal is as the shell left it: line mode with echo and signals, line wrapping on,
// the cursor shown, and bracketed paste off again if the program turned it on.
::testing::AssertionResult handed_back(const PtySession &s) {
    pty::Modes m = s.modes();
    const std::string &out = s.output();
    std::size_t paste_on = out.rfind("\x1b[?2004h");
    std::size_t paste_off = out.rfind("\x1b[?2004l");
    bool paste_ended = paste_on == std::string::npos ||
                       (paste_off != std::string::npos && paste_off > paste_on);
    if (m.echo && m.icanon && m.isig && s.autowrap() && s.cursor().visible && paste_ended)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "echo " << m.echo << ", line mode " << m.icanon << ", signals " << m.isig
           << ", autowrap " << s.autowrap() << ", cursor shown " << s.cursor().visible
           << ", bracketed paste ended " << paste_ended;
}

// The number the status panel shows after "Solutions=", or -1.
int solutions_shown(const PtySession &s) {
    auto at = s.find_text("Solutions=");
    if (!at) return -1;
    std::string rest = s.text_at(at->first + 10, at->second, 8);
    return std::atoi(rest.c_str());
}

// A moment of a program's life at which a signal arrives.
struct Moment {
    const char *name;
    const char *program;
    // Brings the session to the moment.
    std::function<::testing::AssertionResult(PtySession &)> reach;
    // Checks, after the end, that the signal came at that moment.
    std::function<::testing::AssertionResult(const PtySession &)> was_there;
};

void PrintTo(const Moment &m, std::ostream *os) { *os << m.name; }

// Waits for `text` on a screen that waits for a key.
::testing::AssertionResult key_wait(PtySession &s, const char *text) {
    auto r = s.wait_for_text(text);
    if (!r) return r;
    return s.wait_until([&] { return !s.modes().icanon; }, "the program's key mode");
}

::testing::AssertionResult always(const PtySession &) { return ::testing::AssertionSuccess(); }

const Moment kMoments[] = {
    {"key_wait", "arraysort",
     [](PtySession &s) { return key_wait(s, "Select (0) for [END]"); },
     always},
    {"line_read", "arraysort",
     [](PtySession &s) {
         auto r = key_wait(s, "Select (0) for [END]");
         if (!r) return r;
         s.type("4");
         if (!(r = s.wait_for_text("Select drive"))) return r;
         s.type("c");
         if (!(r = s.wait_for_text("Please enter filename"))) return r;
         s.type("data");
         return s.wait_for_text("C:\\data");
     },
     always},
    // Board 12 x 12 with its 14,200 solutions; the signal comes once some are counted.
    // The test reads nothing meanwhile, so the run soon waits for the terminal to take
    // its output, in the middle of the calculation.
    {"queens_calculation", "queens",
     [](PtySession &s) {
         auto r = key_wait(s, "Calctime=0.000 sec");
         if (!r) return r;
         s.type("o11115c");
         return s.wait_until([&] { return solutions_shown(s) > 0; }, "the first solutions");
     },
     [](const PtySession &s) -> ::testing::AssertionResult {
         int n = solutions_shown(s);
         if (n > 0 && n < 14200) return ::testing::AssertionSuccess();
         return ::testing::AssertionFailure() << "solutions shown at the end: " << n;
     }},
};

class SignalMoment : public ::testing::TestWithParam<Moment> {
protected:
    void SetUp() override { std::setlocale(LC_ALL, "C.UTF-8"); }

    std::unique_ptr<PtySession> start(const char *program) {
        pty::Options o;
        o.cwd = drive.path();
        o.timeout_seconds = 20;
        // Signals sent with kill are no faults; the sanitizers' own reports of them would
        // take the place of the program's handlers.
        const char *asan = std::getenv("ASAN_OPTIONS");
        o.set_env("ASAN_OPTIONS", std::string(asan ? asan : "") +
                                      ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0");
        return std::make_unique<PtySession>(program_path(program), o);
    }

    TempDir drive;
};

TEST_P(SignalMoment, EndingSignalHandsTheTerminalBack) {
    const Moment &m = GetParam();
    for (const Signal &sig : ending_signals()) {
        SCOPED_TRACE(sig.name);
        auto s = start(m.program);
        ASSERT_TRUE(m.reach(*s));
        s->signal(sig.number);
        ASSERT_TRUE(s->wait_exit());
        EXPECT_EQ(s->exit_status(), 128 + sig.number);
        EXPECT_TRUE(handed_back(*s));
        EXPECT_TRUE(m.was_there(*s));
    }
}

// A broken pipe or a file-size limit makes a write fail, which the program reports; the
// signals themselves end nothing.
TEST_P(SignalMoment, WriteSignalsEndNothing) {
    const Moment &m = GetParam();
    auto s = start(m.program);
    ASSERT_TRUE(m.reach(*s));
    s->signal(SIGPIPE);
    s->signal(SIGXFSZ);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    s->update();
    EXPECT_FALSE(s->exited());
    s->signal(SIGTERM);
    ASSERT_TRUE(s->wait_exit());
    EXPECT_EQ(s->exit_status(), 128 + SIGTERM);
    EXPECT_TRUE(handed_back(*s));
}

INSTANTIATE_TEST_SUITE_P(Moments, SignalMoment, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment> &i) { return i.param.name; });

// A terminal that never answers the start-up question (where the cursor stands, what the
// terminal is): line wrapping is already off while the program waits for the answer, and a
// signal then must turn it on again.
TEST(SignalAtStartUp, TerminalThatNeverAnswers) {
    for (const char *program : {"queens", "arraysort"}) {
        SCOPED_TRACE(program);
        TempDir drive;
        pty::Options o;
        o.cwd = drive.path();
        o.answer_queries = false;
        auto s = std::make_unique<PtySession>(program_path(program), o);
        ASSERT_TRUE(s->wait_until([&] { return s->output().find("\x1b[6n") != std::string::npos; },
                                  "the cursor position query"));
        s->signal(SIGTERM);
        ASSERT_TRUE(s->wait_exit());
        EXPECT_EQ(s->exit_status(), 128 + SIGTERM);
        const std::string &out = s->output();
        std::size_t off = out.rfind("\x1b[?7l");
        ASSERT_NE(off, std::string::npos) << "line wrapping was never turned off";
        std::size_t on = out.rfind("\x1b[?7h");
        EXPECT_TRUE(on != std::string::npos && on > off) << "line wrapping left off";
        EXPECT_TRUE(handed_back(*s));
    }
}

// Reads what the terminal has until `done` holds or `seconds` pass.
bool read_until(int master, std::string &out, const std::function<bool()> &done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, 50) > 0) {
            char buf[4096];
            ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) out.append(buf, static_cast<std::size_t>(n));
            if (n <= 0 && errno != EINTR && errno != EAGAIN) return done();
        }
    }
    return true;
}

// nohup-style: queens started with SIGHUP ignored saves all 14,200 solutions of the 12 x 12
// board although its terminal hangs up in the middle of the run, and then ends by itself.
TEST(SignalAfterHangUp, SavingRunGoesOnToItsEnd) {
    TempDir drive;
    const std::string queens = program_path("queens");
    int master = -1;
    struct winsize size = {25, 80, 0, 0};
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(drive.path().c_str()) != 0) _exit(126);
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        signal(SIGHUP, SIG_IGN);
        execl(queens.c_str(), queens.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    std::string out;
    // The start-up question gets no answer; the program goes on after its short wait.
    ASSERT_TRUE(read_until(master, out, [&] { return out.find("Calctime=") != std::string::npos; }, 20))
        << out;
    // Options: board 12 x 12 (from 8: four steps), saving on.
    const char options[] = "o11113" "5";
    ASSERT_EQ(write(master, options, sizeof options - 1), static_cast<ssize_t>(sizeof options - 1));
    ASSERT_TRUE(read_until(master, out, [&] { return out.find("yes") != std::string::npos; }, 20));
    read_until(master, out, [] { return false; }, 0.5);  // the options dialog closes
    // The calculation; the terminal hangs up at its first frame.
    std::size_t before = out.size();
    ASSERT_EQ(write(master, "c", 1), 1);
    ASSERT_TRUE(read_until(master, out, [&] { return out.size() > before; }, 20));
    const std::size_t saved_at_hang_up = drive.read("ndame.txt").size();
    close(master);

    int status = 0;
    pid_t r = 0;
    for (int i = 0; i < 600 && (r = waitpid(child, &status, WNOHANG)) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (r == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "queens still runs a minute after the hang-up";
    }
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    const std::string saved = drive.read("ndame.txt");
    std::size_t lines = 0, pos = 0;
    while ((pos = saved.find(">>>Solution [", pos)) != std::string::npos) ++lines, ++pos;
    EXPECT_EQ(lines, 14200u);
    EXPECT_NE(saved.find(">>>Solution [14200] \n"), std::string::npos);
    EXPECT_LT(saved_at_hang_up, saved.size()) << "the run ended before the hang-up";
}

}  // namespace
