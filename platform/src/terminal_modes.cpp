// The terminal's key mode and every way out of the program: normal settings saved and put
// back, signal handlers that restore then re-raise (so the shell sees 128+N), the stop and
// continue pair, and std::terminate. Handlers only record or restore; they never draw.
#include "terminal_modes.h"

#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "core/fd_write.h"

// The sanitizers' hook for the moment they end the process after a report (their own
// handler takes crash signals there); absent from other builds.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace platform {
namespace modes {

namespace {

int g_tty_fd = -1;
struct termios g_saved;
struct termios g_key_mode;
int g_wake_fd = -1;

volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;
std::atomic<bool> g_handed_back{false};

// Two buffers of hand-back bytes: the main flow fills the one not in use, then switches,
// so a handler always finds a whole one. Room for the modes, a cursor move and the cells
// under the view's size notice written back in their colours.
constexpr std::size_t kHandBackMax = 1024;
char g_hand_back[2][kHandBackMax];
std::size_t g_hand_back_len[2] = {0, 0};
std::atomic<int> g_hand_back_current{0};

struct sigaction g_previous[NSIG];
std::terminate_handler g_previous_terminate = nullptr;
struct sigaction g_write_signals_found[2];
bool g_write_signals_ignored = false;

// The temporary file to remove when a signal ends the program; recorded whole before the
// flag says so, and read by handlers only.
char g_temporary[PATH_MAX];
std::atomic<bool> g_temporary_set{false};

// The signals whose default action ends the process, besides the real-time ones.
constexpr int kEndingSignals[] = {
    SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
    SIGSYS,  SIGTRAP, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGIO,     SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int kWriteSignals[2] = {SIGPIPE, SIGXFSZ};

template <typename F>
void for_each_ending_signal(F f) {
    for (int sig : kEndingSignals) f(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
}

void remove_temporary() {
    if (g_temporary_set.exchange(false)) unlink(g_temporary);
}

void wake() {
    if (g_wake_fd < 0) return;
    char b = 1;
    ssize_t ignored = ::write(g_wake_fd, &b, 1);  // a full pipe already wakes the reader
    (void)ignored;
}

void unblock(int sig) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// Signals that end the program: restore, then the previous action (normally the default,
// which ends the process with the signal). A fault raised by an instruction returns so the
// instruction faults again under the previous action.
void on_fatal(int sig, siginfo_t *info, void *) {
    int saved_errno = errno;
    remove_temporary();
    emergency_hand_back();
    sigaction(sig, &g_previous[sig], nullptr);
    bool fault = (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) && info &&
                 info->si_code > 0;
    if (!fault) {
        unblock(sig);
        raise(sig);
    }
    errno = saved_errno;
}

void on_stop(int sig) {
    int saved_errno = errno;
    emergency_hand_back();
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    struct sigaction ours;
    sigaction(sig, &dfl, &ours);
    unblock(sig);
    raise(sig);  // the process stops here until it is continued
    sigaction(sig, &ours, nullptr);
    g_continued = 1;
    wake();
    errno = saved_errno;
}

void on_continue(int) {
    int saved_errno = errno;
    g_continued = 1;
    wake();
    errno = saved_errno;
}

void on_resize(int) {
    int saved_errno = errno;
    g_resized = 1;
    wake();
    errno = saved_errno;
}

void on_sanitizer_death() {
    remove_temporary();
    emergency_hand_back();
}

[[noreturn]] void on_terminate() {
    remove_temporary();
    emergency_hand_back();
    if (g_previous_terminate) g_previous_terminate();
    std::abort();
}

// Installs handler for sig unless the signal is ignored (a background job keeps SIGINT
// and SIGQUIT ignored, and so do we).
void install(int sig, void (*handler)(int), void (*info_handler)(int, siginfo_t *, void *)) {
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) != 0) return;
    if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) return;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    if (info_handler) {
        sa.sa_sigaction = info_handler;
        sa.sa_flags |= SA_SIGINFO;
    } else {
        sa.sa_handler = handler;
    }
    if (sigaction(sig, &sa, &g_previous[sig]) != 0) g_previous[sig] = old;
}

}  // namespace

bool enter_key_mode(int fd) {
    if (g_tty_fd < 0) {
        if (tcgetattr(fd, &g_saved) != 0) return false;
        g_key_mode = g_saved;
        // No echo and no line buffering; Ctrl-C and Ctrl-Z keep sending their signals.
        // Ctrl-S, Ctrl-Q, Ctrl-V and CR come through as keys.
        g_key_mode.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON | IEXTEN));
        g_key_mode.c_lflag |= ISIG;
        g_key_mode.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR));
        g_key_mode.c_cc[VMIN] = 1;
        g_key_mode.c_cc[VTIME] = 0;
        g_tty_fd = fd;
    }
    // TCSANOW keeps keys typed ahead of the program.
    return tcsetattr(g_tty_fd, TCSANOW, &g_key_mode) == 0;
}

void reenter_key_mode() {
    if (g_tty_fd >= 0) tcsetattr(g_tty_fd, TCSANOW, &g_key_mode);
}

void leave_key_mode() {
    if (g_tty_fd >= 0) tcsetattr(g_tty_fd, TCSANOW, &g_saved);
}

void set_hand_back_bytes(const std::string &bytes) {
    int next = 1 - g_hand_back_current.load();
    std::size_t n = bytes.size() < kHandBackMax ? bytes.size() : kHandBackMax;
    std::memcpy(g_hand_back[next], bytes.data(), n);
    g_hand_back_len[next] = n;
    g_hand_back_current.store(next);
}

bool begin_hand_back() { return !g_handed_back.exchange(true); }

void taken_back() { g_handed_back.store(false); }

void emergency_hand_back() {
    if (begin_hand_back()) {
        int i = g_hand_back_current.load();
        write_all(STDOUT_FILENO, g_hand_back[i], g_hand_back_len[i]);
    }
    leave_key_mode();
}

void install_ending_handlers() {
    for_each_ending_signal([](int sig) { install(sig, nullptr, on_fatal); });
    for (int i = 0; i < 2; ++i) sigaction(kWriteSignals[i], nullptr, &g_write_signals_found[i]);
    ignore_write_signals();
    g_previous_terminate = std::set_terminate(on_terminate);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(on_sanitizer_death);
}

void install_handlers(int wake_fd) {
    g_wake_fd = wake_fd;
    install(SIGTSTP, on_stop, nullptr);
    install(SIGCONT, on_continue, nullptr);
    install(SIGWINCH, on_resize, nullptr);
}

void ignore_write_signals() {
    struct sigaction ign;
    std::memset(&ign, 0, sizeof ign);
    ign.sa_handler = SIG_IGN;
    sigemptyset(&ign.sa_mask);
    for (int sig : kWriteSignals) sigaction(sig, &ign, nullptr);
    g_write_signals_ignored = true;
}

void restore_write_signals() {
    if (!g_write_signals_ignored) return;
    for (int i = 0; i < 2; ++i) sigaction(kWriteSignals[i], &g_write_signals_found[i], nullptr);
    g_write_signals_ignored = false;
}

int make_temporary(char *path) {
    if (g_temporary_set.load()) {
        errno = EBUSY;
        return -1;
    }
    if (std::strlen(path) >= sizeof g_temporary) {
        errno = ENAMETOOLONG;
        return -1;
    }
    // Blocked signals wait until the name is recorded, so none falls between creating the
    // file and knowing what to remove.
    sigset_t ending, old;
    sigemptyset(&ending);
    for_each_ending_signal([&](int sig) { sigaddset(&ending, sig); });
    sigprocmask(SIG_BLOCK, &ending, &old);
    int fd = mkstemp(path);
    int saved_errno = errno;
    if (fd >= 0) {
        std::memcpy(g_temporary, path, std::strlen(path) + 1);
        g_temporary_set.store(true);
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    errno = saved_errno;
    return fd;
}

void forget_temporary() { g_temporary_set.store(false); }

bool take_resized() {
    if (!g_resized) return false;
    g_resized = 0;
    return true;
}

bool take_continued() {
    if (!g_continued) return false;
    g_continued = 0;
    return true;
}

}  // namespace modes
}  // namespace platform
