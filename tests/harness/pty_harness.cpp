// The pseudo-terminal session: forkpty, a session leader that runs the program as the
// foreground job, libvterm as the terminal (its scrollback recorded), and waits that keep
// reading the master.
#include "pty_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>


extern char **environ;

namespace pty {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, rounded up so a wait never ends early.
int ms_left(Clock::time_point deadline) {
    auto left = std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
    if (left <= 0) return 0;
    if (left > 1e9) return 1000000000;
    return static_cast<int>(std::ceil(left));
}

Clock::time_point deadline_after(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(seconds));
}


// The environment of the program: ours, with the terminal's defaults, then the changes.
std::vector<std::string> program_environment(const Options &options) {
    std::vector<std::pair<std::string, std::optional<std::string>>> changes = {
        {"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"}, {"NO_COLOR", std::nullopt}};
    changes.insert(changes.end(), options.env.begin(), options.env.end());
    std::vector<std::string> env;
    for (char **e = environ; e && *e; ++e) env.emplace_back(*e);
    for (const auto &[name, value] : changes) {
        std::string prefix = name + "=";
        for (auto it = env.begin(); it != env.end();) {
            if (it->compare(0, prefix.size(), prefix) == 0) it = env.erase(it);
            else ++it;
        }
        if (value) env.push_back(prefix + *value);
    }
    return env;
}

// What the program's process reports on the error pipe when it cannot start: the step
// that failed, then errno.
enum { kFailedChdir = 1, kFailedExec = 2 };

// Runs in the forked child, which forkpty made the leader of a new session with the pty as
// its controlling terminal. Only async-signal-safe calls from here on. The program runs in
// a process group of its own that is the terminal's foreground group and whose parent is
// in the same session, as under a shell: then the group is not orphaned and the terminal's
// stop signals (Ctrl-Z) stop it instead of being discarded by the kernel.
[[noreturn]] void run_session_leader(const char *path, char *const argv[], char *const envp[],
                                     const char *cwd, int pid_fd, int exec_error_fd) {
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    for (int s = 1; s < NSIG; ++s) sigaction(s, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // A crash test must not leave core files behind.
    struct rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);

    pid_t program = fork();
    if (program < 0) _exit(126);
    if (program == 0) {
        close(pid_fd);
        setpgid(0, 0);
        // Taking the terminal from a background group raises SIGTTOU unless it is blocked.
        sigset_t ttou;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        sigprocmask(SIG_BLOCK, &ttou, nullptr);
        tcsetpgrp(STDIN_FILENO, getpid());
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (cwd[0] && chdir(cwd) != 0) {
            int failed[2] = {kFailedChdir, errno};
            (void)!write(exec_error_fd, failed, sizeof failed);
            _exit(127);
        }
        execve(path, argv, envp);
        int failed[2] = {kFailedExec, errno};
        (void)!write(exec_error_fd, failed, sizeof failed);
        _exit(127);
    }
    close(exec_error_fd);
    setpgid(program, program);
    (void)!write(pid_fd, &program, sizeof program);
    close(pid_fd);

    int status = 0;
    while (waitpid(program, &status, 0) < 0) {
        if (errno != EINTR) _exit(125);
    }
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    // Die of the same signal, so the test sees what a shell would.
    int sig = WTERMSIG(status);
    sigaction(sig, &dfl, nullptr);
    kill(getpid(), sig);
    _exit(128 + sig);
}

}  // namespace

Options &Options::set_env(std::string name, std::string value) {
    env.emplace_back(std::move(name), std::move(value));
    return *this;
}

Options &Options::unset_env(std::string name) {
    env.emplace_back(std::move(name), std::nullopt);
    return *this;
}

std::string key_bytes(Key key, int modifiers) {
    const std::string esc = "\x1b";
    const std::string mod = std::to_string(1 + (modifiers & (Shift | Alt | Ctrl)));
    // Keys whose unmodified form is ESC [ <final>, modified ESC [ 1 ; m <final>.
    auto letter = [&](char final) {
        return modifiers ? esc + "[1;" + mod + final : esc + "[" + final;
    };
    // Keys of the form ESC [ n ~, modified ESC [ n ; m ~.
    auto tilde = [&](int n) {
        return esc + "[" + std::to_string(n) + (modifiers ? ";" + mod : "") + "~";
    };
    // F1-F4: ESC O <final>, modified ESC [ 1 ; m <final>.
    auto ss3 = [&](char final) {
        return modifiers ? esc + "[1;" + mod + final : esc + "O" + final;
    };
    std::string alt = (modifiers & Alt) ? esc : "";
    switch (key) {
    case Key::Enter: return alt + "\r";
    case Key::Escape: return alt + esc;
    case Key::Backspace: return alt + ((modifiers & Ctrl) ? "\x08" : "\x7f");
    case Key::Tab: return (modifiers & Shift) ? esc + "[Z" : alt + "\t";
    case Key::KeypadEnter: return alt + esc + "OM";
    case Key::Up: return letter('A');
    case Key::Down: return letter('B');
    case Key::Right: return letter('C');
    case Key::Left: return letter('D');
    case Key::Home: return letter('H');
    case Key::End: return letter('F');
    case Key::Insert: return tilde(2);
    case Key::Delete: return tilde(3);
    case Key::PageUp: return tilde(5);
    case Key::PageDown: return tilde(6);
    case Key::F1: return ss3('P');
    case Key::F2: return ss3('Q');
    case Key::F3: return ss3('R');
    case Key::F4: return ss3('S');
    case Key::F5: return tilde(15);
    case Key::F6: return tilde(17);
    case Key::F7: return tilde(18);
    case Key::F8: return tilde(19);
    case Key::F9: return tilde(20);
    case Key::F10: return tilde(21);
    case Key::F11: return tilde(23);
    case Key::F12: return tilde(24);
    }
    return "";
}

PtySession::PtySession(const std::string &path, Options options)
    : options_(std::move(options)),
      path_(path),
      cols_(options_.cols),
      rows_(options_.rows),
      vt_(std::max(cols_, 1), std::max(rows_, 1)) {
    if (cols_ < 1 || rows_ < 1) throw std::invalid_argument("pty size must be at least 1 x 1");
    vt_.on_reply([this](const char *bytes, std::size_t length) {
        if (options_.answer_queries) answers_.append(bytes, length);
    });
    if (!options_.preamble.empty()) {
        // What the terminal showed before: not the program's output, and never answered.
        bool answer = options_.answer_queries;
        options_.answer_queries = false;
        feed(options_.preamble.data(), options_.preamble.size());
        output_.clear();
        options_.answer_queries = answer;
    }

    // Everything the child needs is built before the fork.
    std::vector<std::string> args = {path};
    args.insert(args.end(), options_.args.begin(), options_.args.end());
    std::vector<std::string> env = program_environment(options_);
    std::vector<char *> argv, envp;
    for (auto &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto &e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int pid_pipe[2], error_pipe[2];
    if (pipe2(pid_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (pipe2(error_pipe, O_CLOEXEC) != 0) {
        close(pid_pipe[0]);
        close(pid_pipe[1]);
        throw std::runtime_error("pipe failed");
    }
    struct winsize ws = {};
    ws.ws_row = static_cast<unsigned short>(rows_);
    ws.ws_col = static_cast<unsigned short>(cols_);
    leader_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (leader_ == 0) {
        close(pid_pipe[0]);
        close(error_pipe[0]);
        run_session_leader(path_.c_str(), argv.data(), envp.data(), options_.cwd.c_str(),
                           pid_pipe[1], error_pipe[1]);
    }
    close(pid_pipe[1]);
    close(error_pipe[1]);
    if (leader_ < 0) {
        close(pid_pipe[0]);
        close(error_pipe[0]);
        throw std::runtime_error(std::string("forkpty failed: ") + std::strerror(errno));
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    // The leader reports the program's id; the program's exec closes the error pipe, or a
    // failed exec writes its errno there.
    pid_t program = -1;
    ssize_t got;
    do {
        got = read(pid_pipe[0], &program, sizeof program);
    } while (got < 0 && errno == EINTR);
    close(pid_pipe[0]);
    int failed[2] = {0, 0};
    do {
        got = read(error_pipe[0], failed, sizeof failed);
    } while (got < 0 && errno == EINTR);
    close(error_pipe[0]);
    if (got == static_cast<ssize_t>(sizeof failed) || program <= 0) {
        std::string why = "cannot start " + path + ": the session leader failed";
        if (got == static_cast<ssize_t>(sizeof failed)) {
            why = (failed[0] == kFailedChdir ? "cannot change to " + options_.cwd
                                             : "cannot start " + path) +
                  ": " + std::strerror(failed[1]);
        }
        kill(leader_, SIGKILL);
        waitpid(leader_, nullptr, 0);
        close(master_);
        throw std::runtime_error(why);
    }
    program_ = program;
}

PtySession::~PtySession() {
    if (!exited_) {
        kill(-program_, SIGKILL);
        kill(leader_, SIGKILL);
        while (waitpid(leader_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    close(master_);
}

double PtySession::timeout(double seconds) const {
    return seconds < 0 ? options_.timeout_seconds : seconds;
}

void PtySession::feed(const char *bytes, std::size_t length) {
    output_.append(bytes, length);
    track_modes(bytes, length);
    vt_.write(bytes, length);
    flush_answers();
}

void PtySession::flush_answers() {
    while (!answers_.empty()) {
        ssize_t k = write(master_, answers_.data(), answers_.size());
        if (k > 0) {
            answers_.erase(0, static_cast<std::size_t>(k));
        } else if (k < 0 && errno == EINTR) {
            continue;
        } else {
            if (k < 0 && errno != EAGAIN) answers_.clear();  // nobody is left to read them
            return;
        }
    }
}

// DECAWM is not readable from libvterm: follow ESC [ ? ... 7 h / l and a full reset.
void PtySession::track_modes(const char *bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        char c = bytes[i];
        if (c == '\x1b') {
            mode_scan_ = "\x1b";
            continue;
        }
        if (mode_scan_.empty()) continue;
        mode_scan_ += c;
        std::size_t n = mode_scan_.size();
        if (n == 2) {
            if (c == 'c') autowrap_ = true;
            if (c != '[') mode_scan_.clear();
        } else if (n == 3) {
            if (c != '?') mode_scan_.clear();
        } else if ((c >= '0' && c <= '9') || c == ';') {
            if (n > 64) mode_scan_.clear();
        } else {
            if (c == 'h' || c == 'l') {
                std::stringstream params(mode_scan_.substr(3, n - 4));
                std::string p;
                while (std::getline(params, p, ';'))
                    if (p == "7") autowrap_ = (c == 'h');
            }
            mode_scan_.clear();
        }
    }
}

bool PtySession::reap() {
    if (exited_) return true;
    int st = 0;
    pid_t r = waitpid(leader_, &st, WNOHANG);
    if (r == leader_) {
        exited_ = true;
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    return exited_;
}

// One round of reading: waits up to `timeout_ms` for the terminal, then reads all there
// is. Returns whether anything arrived.
bool PtySession::pump(int timeout_ms) {
    reap();
    if (eof_) {
        if (timeout_ms > 0) poll(nullptr, 0, timeout_ms < 10 ? timeout_ms : 10);
        reap();
        return false;
    }
    pollfd p = {master_, static_cast<short>(POLLIN | (answers_.empty() ? 0 : POLLOUT)), 0};
    int r = poll(&p, 1, timeout_ms);
    if (r <= 0) {
        reap();
        return false;
    }
    if (p.revents & POLLOUT) flush_answers();
    bool got = false;
    char buf[65536];
    for (;;) {
        ssize_t k = read(master_, buf, sizeof buf);
        if (k > 0) {
            feed(buf, static_cast<std::size_t>(k));
            got = true;
            continue;
        }
        if (k < 0 && errno == EINTR) continue;
        // EIO: no process holds the terminal any more and everything has been read.
        if (k == 0 || errno != EAGAIN) eof_ = true;
        break;
    }
    reap();
    return got;
}

void PtySession::update() {
    while (pump(0)) {
    }
}

void PtySession::send(std::string_view bytes) {
    if (reap()) {
        ADD_FAILURE() << "cannot type to " << path_ << ": the program has ended with status "
                      << status_ << "\n" << dump();
        return;
    }
    auto deadline = deadline_after(options_.timeout_seconds);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t k = write(master_, bytes.data() + done, bytes.size() - done);
        if (k > 0) {
            done += static_cast<std::size_t>(k);
            continue;
        }
        if (k < 0 && errno == EINTR) continue;
        if (k < 0 && errno != EAGAIN) {
            ADD_FAILURE() << "cannot type to " << path_ << ": " << std::strerror(errno) << "\n"
                          << dump();
            return;
        }
        // The program is not reading: keep its output flowing while waiting for room.
        int left = ms_left(deadline);
        if (left == 0) {
            ADD_FAILURE() << "the program did not take typed input within "
                          << options_.timeout_seconds << " s\n" << dump();
            return;
        }
        pollfd p = {master_, POLLIN | POLLOUT, 0};
        if (poll(&p, 1, left) > 0 && (p.revents & POLLIN)) update();
    }
    update();
}

void PtySession::type(std::string_view text) { send(text); }

void PtySession::key(Key k, int modifiers) { send(key_bytes(k, modifiers)); }

void PtySession::ctrl(char letter) {
    char c = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
    if (c < '@' || c > '_') {
        ADD_FAILURE() << "no Ctrl+" << letter << " key";
        return;
    }
    char byte = static_cast<char>(c & 0x1F);
    send(std::string_view(&byte, 1));
}

::testing::AssertionResult PtySession::failure(const std::string &what) const {
    std::ostringstream m;
    m << what << "\n" << dump();
    return ::testing::AssertionFailure() << m.str();
}

::testing::AssertionResult PtySession::wait_until(const std::function<bool()> &condition,
                                                  std::string_view what, double timeout_seconds) {
    double seconds = timeout(timeout_seconds);
    auto deadline = deadline_after(seconds);
    update();
    for (;;) {
        if (condition()) return ::testing::AssertionSuccess();
        if (eof_ && exited_) {
            return failure("the program ended (status " + std::to_string(status_) +
                           ") before the screen showed " + std::string(what));
        }
        int left = ms_left(deadline);
        if (left == 0) {
            std::ostringstream m;
            m << "waited " << seconds << " s for " << what << ", in vain";
            return failure(m.str());
        }
        // A condition on more than the screen (the line discipline, a file) is looked at
        // again at least every 10 ms, output or not.
        if (pump(std::min(left, 10))) update();
    }
}

::testing::AssertionResult PtySession::wait_for_text(std::string_view text,
                                                     double timeout_seconds) {
    std::string what = "\"" + std::string(text) + "\" anywhere";
    return wait_until([&] { return find_text(text).has_value(); }, what, timeout_seconds);
}

::testing::AssertionResult PtySession::wait_for_text_at(int col, int row, std::string_view text,
                                                        double timeout_seconds) {
    std::string what = "\"" + std::string(text) + "\" at col " + std::to_string(col) +
                       ", row " + std::to_string(row);
    // The text's cells: count UTF-8 lead bytes, so "╔═" is two cells.
    int cells = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++cells;
    return wait_until([&] { return text_at(col, row, cells) == text; }, what, timeout_seconds);
}

::testing::AssertionResult PtySession::wait_exit(double timeout_seconds) {
    double seconds = timeout(timeout_seconds);
    auto deadline = deadline_after(seconds);
    while (!reap()) {
        int left = ms_left(deadline);
        if (left == 0) {
            std::ostringstream m;
            m << "waited " << seconds << " s for the program to end, in vain";
            return failure(m.str());
        }
        pump(left);
    }
    // The program has ended; its last output is still in the terminal. A process it left
    // behind may keep the terminal open: then stop once nothing more comes for a while.
    while (!eof_) {
        int left = ms_left(deadline);
        if (left == 0 || !pump(left < 100 ? left : 100)) break;
    }
    update();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PtySession::wait_stopped(double timeout_seconds) {
    double seconds = timeout(timeout_seconds);
    auto deadline = deadline_after(seconds);
    auto stopped = [&] {
        std::ifstream f("/proc/" + std::to_string(program_) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::size_t close = stat.rfind(')');
        return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'T';
    };
    for (;;) {
        update();
        if (stopped()) return ::testing::AssertionSuccess();
        if (reap()) {
            return failure("the program ended (status " + std::to_string(status_) +
                           ") instead of stopping");
        }
        int left = ms_left(deadline);
        if (left == 0) {
            std::ostringstream m;
            m << "waited " << seconds << " s for the program to stop, in vain";
            return failure(m.str());
        }
        // A stop shows in no file descriptor: look again every few milliseconds.
        pump(left < 5 ? left : 5);
    }
}

Cell PtySession::cell(int col, int row) const {
    Cell out;
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) {
        out.text = "";
        return out;
    }
    const testvt::Shown shown = vt_.at(col, row);
    out.text = shown.text;
    out.fg = shown.fg;
    out.bg = shown.bg;
    out.default_fg = shown.default_fg;
    out.default_bg = shown.default_bg;
    out.bold = shown.bold;
    out.reverse = shown.reverse;
    return out;
}

std::string PtySession::text_at(int col, int row, int length) const {
    std::string s;
    for (int i = 0; i < length && col + i < cols_; ++i) s += cell(col + i, row).text;
    return s;
}

std::string PtySession::row_text(int row) const { return text_at(0, row, cols_); }

std::optional<std::pair<int, int>> PtySession::find_text(std::string_view text) const {
    for (int r = 0; r < rows_; ++r) {
        std::string line;
        std::vector<int> col_of_byte;
        for (int c = 0; c < cols_; ++c) {
            std::string t = cell(c, r).text;
            col_of_byte.insert(col_of_byte.end(), t.size(), c);
            line += t;
        }
        std::size_t at = line.find(text);
        if (at != std::string::npos)
            return std::make_pair(at < col_of_byte.size() ? col_of_byte[at] : cols_, r);
    }
    return std::nullopt;
}

Cursor PtySession::cursor() const {
    return Cursor{vt_.cursor_col(), vt_.cursor_row(), vt_.cursor_visible()};
}

std::string PtySession::dump() const {
    std::ostringstream m;
    Cursor c = cursor();
    m << "screen " << cols_ << " x " << rows_ << ", cursor at col " << c.col << ", row " << c.row
      << (c.visible ? "" : " (hidden)") << ", program "
      << (exited_ ? "ended with status " + std::to_string(status_) : std::string("running"))
      << "\n    +" << std::string(static_cast<std::size_t>(cols_), '-') << "+\n";
    for (int r = 0; r < rows_; ++r) {
        char label[16];
        std::snprintf(label, sizeof label, "%3d |", r);
        m << label << row_text(r) << "|\n";
    }
    m << "    +" << std::string(static_cast<std::size_t>(cols_), '-') << "+\n";
    return m.str();
}

void PtySession::resize(int cols, int rows) {
    if (cols < 1 || rows < 1) {
        ADD_FAILURE() << "pty size must be at least 1 x 1";
        return;
    }
    // Output written for the old size is read first, at the old size.
    update();
    cols_ = cols;
    rows_ = rows;
    vt_.resize(cols, rows);
    struct winsize ws = {};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    if (ioctl(master_, TIOCSWINSZ, &ws) != 0)
        ADD_FAILURE() << "TIOCSWINSZ failed: " << std::strerror(errno);
}

void PtySession::signal(int sig) {
    if (!exited_ && kill(program_, sig) != 0)
        ADD_FAILURE() << "kill(" << program_ << ", " << sig << ") failed: " << std::strerror(errno);
}

Modes PtySession::modes() const {
    // The master reports the terminal's (the slave side's) settings.
    termios t;
    if (tcgetattr(master_, &t) != 0) {
        ADD_FAILURE() << "tcgetattr failed: " << std::strerror(errno);
        return Modes{};
    }
    return Modes{(t.c_lflag & ECHO) != 0, (t.c_lflag & ICANON) != 0, (t.c_lflag & ISIG) != 0};
}

}  // namespace pty
