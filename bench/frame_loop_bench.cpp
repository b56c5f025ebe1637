// Figures of the real frame loop, a program of the suite in a pseudo-terminal, each printed
// as a ratio to a bare loop measured in the same run: the time from a key's bytes to the
// last byte of the frame that answers it (against a raw-mode loop writing as many bytes
// straight back), 1 MB of lines through printf (against the same lines written straight),
// and the cost of _kbhit with no key waiting.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "figure.h"

using Clock = std::chrono::steady_clock;

namespace {

std::string g_probe;  // the loop_probe program, beside this one

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// One program in a pseudo-terminal of 80 x 25, answering its start-up questions as a
// terminal would. `fd3` (or -1) becomes the program's file descriptor 3.
class Pty {
public:
    Pty(const std::vector<std::string> &args, int fd3 = -1) {
        winsize ws{};
        ws.ws_col = 80;
        ws.ws_row = 25;
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            if (fd3 >= 0) dup2(fd3, 3);
            setenv("TERM", "xterm-256color", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            unsetenv("NO_COLOR");
            std::vector<char *> argv;
            argv.push_back(const_cast<char *>(g_probe.c_str()));
            for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            execv(g_probe.c_str(), argv.data());
            _exit(127);
        }
    }
    ~Pty() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    bool ok() const { return pid_ > 0 && master_ >= 0; }

    // Reads what arrives within timeout_ms; -1 when the program has gone.
    long read_some(int timeout_ms) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, timeout_ms) <= 0) return 0;
        char buf[65536];
        ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) return -1;
        answer(buf, static_cast<std::size_t>(n));
        return n;
    }
    // Reads until nothing more comes for quiet_ms; the bytes read.
    long read_until_quiet(int quiet_ms) {
        long total = 0;
        for (long n; (n = read_some(quiet_ms)) > 0;) total += n;
        return total;
    }
    // Reads until at least `want` bytes have come.
    void read_bytes(long want) {
        for (long got = 0; got < want;) {
            long n = read_some(1000);
            if (n <= 0) return;
            got += n;
        }
    }
    // Reads until the program has ended and everything it wrote is read.
    void read_to_end() {
        while (read_some(1000) >= 0) {
        }
    }
    void type(char key) {
        if (write(master_, &key, 1) != 1) std::perror("write");
    }

private:
    // The start-up questions: the cursor position (top-left) and the device attributes.
    void answer(const char *buf, std::size_t n) {
        // Only the tail can hold a question split across reads; both questions may come in
        // one read, and the answers go in the order they were asked.
        seen_.append(buf + n - std::min<std::size_t>(n, 64), std::min<std::size_t>(n, 64));
        if (seen_.size() > 64) seen_.erase(0, seen_.size() - 64);
        std::string answers;
        std::size_t done = 0;
        for (;;) {
            const std::size_t cpr = seen_.find("\x1b[6n", done), da = seen_.find("\x1b[c", done);
            if (cpr == std::string::npos && da == std::string::npos) break;
            if (cpr < da) {
                answers += "\x1b[1;1R";
                done = cpr + 4;
            } else {
                answers += "\x1b[?62c";
                done = da + 3;
            }
        }
        seen_.erase(0, done);
        if (!answers.empty()) reply(answers);
    }
    void reply(const std::string &s) {
        if (write(master_, s.data(), s.size()) < 0) std::perror("write");
    }
    pid_t pid_ = -1;
    int master_ = -1;
    std::string seen_;
};

struct Spread {
    double median, p99;
};

Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)]};
}

// The time from a key to the last byte of its answer of `size` bytes.
double key_to_answer(Pty &p, long size) {
    auto start = Clock::now();
    p.type('k');
    p.read_bytes(size);
    return ms_since(start);
}

// 1. A key answered by a board redraw, against a bare raw-mode loop answering as many bytes;
// the two take turns, so both meet the same load of the machine.
void key_latency() {
    const int rounds = 400;
    Pty real_loop({"board"});
    if (!real_loop.ok()) return;
    real_loop.read_until_quiet(300);  // the start screen
    long size[2] = {0, 0};            // the answers alternate between two boards
    for (long &s : size) {
        real_loop.type('k');
        s = real_loop.read_until_quiet(100);
    }
    const long answer = (size[0] + size[1]) / 2;
    Pty bare_loop({"echo", std::to_string(answer)});
    if (!bare_loop.ok()) return;
    bare_loop.read_until_quiet(300);
    std::vector<double> real, bare;
    for (int i = 0; i < rounds; ++i) {
        real.push_back(key_to_answer(real_loop, size[i % 2]));
        bare.push_back(key_to_answer(bare_loop, answer));
    }
    real_loop.type('q');
    bare_loop.type('q');
    real_loop.read_to_end();
    bare_loop.read_to_end();
    Spread r = spread(real), b = spread(bare);
    std::printf("a key answered by a board redraw (%ld and %ld bytes), %d keys each, taking turns:\n",
                size[0], size[1], rounds);
    std::printf("  frame loop: median %.3f ms, 99th percentile %.3f ms\n", r.median, r.p99);
    std::printf("  bare raw-mode echo of as many bytes: median %.3f ms, 99th percentile %.3f ms\n",
                b.median, b.p99);
    std::printf("  frame loop / bare: median %.2f (at most 1.5 wanted), 99th percentile %.2f\n",
                r.median / b.median, r.p99 / b.p99);
    bench::figure("key to redraw, frame loop / bare echo, median", r.median / b.median, "", 1.5);
    bench::figure("key to redraw, frame loop / bare echo, 99th percentile", r.p99 / b.p99, "");
}

// 2. 1 MB of lines through printf and the frame loop, against writing them straight; the two
// take turns, and the medians are compared.
void throughput() {
    const int lines = (1 << 20) / 80 + 1;
    const int rounds = 7;
    auto run = [&](const char *mode) {
        auto start = Clock::now();
        Pty p({mode, std::to_string(lines)});
        if (!p.ok()) return 0.0;
        p.read_to_end();
        return ms_since(start);
    };
    std::vector<double> straight, through;
    for (int i = 0; i < rounds; ++i) {
        straight.push_back(run("straight"));
        through.push_back(run("lines"));
    }
    const double s = spread(straight).median, t = spread(through).median;
    std::printf("1 MB of lines (%d of 80 bytes) to a pseudo-terminal, start to end of the program, %d rounds each, taking turns:\n",
                lines, rounds);
    std::printf("  median straight %.2f ms, through printf and the frame loop %.2f ms\n", s, t);
    std::printf("  speed through the frame loop / straight = %.2f (at least 0.5 wanted)\n", s / t);
    bench::figure("1 MB of lines, speed through the frame loop / straight", s / t, "", 0.5, true);
}

// 3. _kbhit with no key waiting, on the terminal, as a busy program asks it.
void kbhit_cost() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const long calls = 200000;
    {
        Pty p({"kbhit", std::to_string(calls)}, fds[1]);
        close(fds[1]);
        p.read_to_end();
    }
    char buf[64] = "";
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    double ns = 0;
    int hits = 0;
    if (n <= 0 || std::sscanf(buf, "%lf %d", &ns, &hits) != 2) {
        std::printf("_kbhit: no figure\n");
        return;
    }
    std::printf("_kbhit with no key waiting: %.1f ns a call, %.3f ms per 1,000 (under 1 ms wanted)%s\n", ns,
                ns / 1e3, hits ? " [a key was seen?]" : "");
    bench::figure("_kbhit with no key waiting, 1,000 calls", ns / 1e3, "ms", 1.0);
}

}  // namespace

int main(int, char **argv) {
    std::string self = argv[0];
    g_probe = self.substr(0, self.rfind('/') + 1) + "loop_probe";
    if (access(g_probe.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "frame_loop_bench: %s is missing\n", g_probe.c_str());
        return 1;
    }
    key_latency();
    throughput();
    kbhit_cost();
    return 0;
}
