// Child processes with pipes for program tests.
#include "run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

// Uses the directory named by SUITE_BIN, or the current directory when it is unset; for example,
// "hello" with SUITE_BIN unset gives "./hello".
std::string program_path(const std::string &name) {
    const char *bin = std::getenv("SUITE_BIN");
    return std::string(bin ? bin : ".") + "/" + name;
}

RunResult run(const std::string &name, const std::string &input, const std::string &cwd,
              const std::vector<std::pair<std::string, std::string>> &env,
              const std::vector<std::string> &args) {
    RunOptions o;
    o.input = input;
    o.cwd = cwd;
    o.env = env;
    o.args = args;
    o.timeout_seconds = 10;  // a program that spins at end of input fills memory fast
    return run_program(program_path(name), o);
}

// Resolves against the program directory: with SUITE_BIN=/b, "x.so" gives "/b/../lib/x.so".
std::string library_path(const std::string &file_name) {
    return program_path("../lib/" + file_name);
}

std::vector<std::string> exported_symbols(const std::string &library) {
    RunOptions o;
    o.args = {"-D", "--defined-only", library};
    RunResult r = run_program("/usr/bin/nm", o);
    if (r.status != 0) throw std::runtime_error("nm failed on " + library + ": " + r.err);
    std::vector<std::string> names;
    std::istringstream lines(r.out);
    // The symbol name is whatever follows the last space of an nm line. The names are sorted so
    // that callers can compare lists without depending on nm's order.
    for (std::string line; std::getline(lines, line);) names.push_back(line.substr(line.rfind(' ') + 1));
    std::sort(names.begin(), names.end());
    return names;
}

RunResult run_program(const std::string &path, const RunOptions &options) {
    // A program that ends without reading all its input must not take the test down with it:
    // writes to its closed pipe fail with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    // O_CLOEXEC keeps the parent's pipe ends out of the executed program. The dup2 copies onto 0,
    // 1 and 2 do not carry the flag, so those three stay open across execv.
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC))
        throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // Clears the inherited signal mask and handlers, including the SIGPIPE ignore set above,
        // so the program starts with default dispositions.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
        // These defaults are set before options.env, so its entries can override them. An entry
        // with an empty value removes the variable instead.
        setenv("LC_ALL", "C.UTF-8", 1);
        unsetenv("NO_COLOR");
        for (const auto &[k, v] : options.env) {
            if (v.empty()) unsetenv(k.c_str());
            else setenv(k.c_str(), v.c_str(), 1);
        }
        // A failed chdir ends the child with 126 and a failed execv with 127, so the two cases
        // show apart in the status.
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(path.c_str()));
        for (const auto &a : options.args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Non-blocking writes keep a large input from stalling the loop while the program's output
    // pipes fill up unread.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    RunResult r;
    std::size_t fed = 0;
    int in_fd = in[1];
    // Closing stdin at once gives the program end of file on its first read.
    if (options.input.empty()) {
        close(in_fd);
        in_fd = -1;
    }
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<long>(options.timeout_seconds * 1000));
    bool out_open = true, err_open = true;
    while (out_open || err_open) {
        pollfd fds[3];
        int n = 0;
        // Poll skips a descriptor of -1, so finished streams keep their fixed slots 0, 1 and 2.
        fds[n++] = {out_open ? out[0] : -1, POLLIN, 0};
        fds[n++] = {err_open ? err[0] : -1, POLLIN, 0};
        fds[n++] = {in_fd, POLLOUT, 0};
        // The extra millisecond keeps the truncated remainder from becoming a zero timeout that
        // would spin. The kill below happens only once the deadline has really passed.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now()).count() + 1;
        if (left <= 0 || poll(fds, static_cast<nfds_t>(n), static_cast<int>(left)) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                r.timed_out = true;
                kill(pid, SIGKILL);
                break;
            }
            continue;
        }
        char buf[65536];
        // POLLHUP is included so that the read returning 0 marks the stream closed. EINTR leaves
        // it open for another try.
        if (out_open && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            ssize_t k = read(out[0], buf, sizeof buf);
            if (k > 0) r.out.append(buf, static_cast<std::size_t>(k));
            else if (k == 0 || errno != EINTR) out_open = false;
        }
        if (err_open && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            ssize_t k = read(err[0], buf, sizeof buf);
            if (k > 0) r.err.append(buf, static_cast<std::size_t>(k));
            else if (k == 0 || errno != EINTR) err_open = false;
        }
        // When only POLLERR or POLLHUP is set, no write is made and the input pipe is closed.
        if (in_fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t k = (fds[2].revents & POLLOUT)
                            ? write(in_fd, options.input.data() + fed, options.input.size() - fed)
                            : -1;
            if (k > 0) fed += static_cast<std::size_t>(k);
            // EAGAIN means the pipe is full; the write is retried after the next poll.
            if (k < 0 && errno == EAGAIN) continue;
            if (k < 0 || fed == options.input.size()) {
                close(in_fd);
                in_fd = -1;
            }
        }
    }
    if (in_fd >= 0) close(in_fd);
    close(out[0]);
    close(err[0]);
    int ws = 0;
    waitpid(pid, &ws, 0);
    // Death by a signal is reported as 128 plus the signal number, like a shell does; for example,
    // SIGTERM (15) gives 143.
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    return r;
}

void expect_cases(const std::string &program, const std::vector<ProgramCase> &cases) {
    for (const ProgramCase &c : cases) {
        SCOPED_TRACE(program + ": " + c.name);
        // The empty cwd leaves the program in the test's own directory. Each case also requires an
        // empty stderr.
        RunResult r = run(program, c.input, "", {}, c.args);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, "");
    }
}

TempDir::TempDir() {
    // mkdtemp replaces the XXXXXX in place, which the writable buffer of tmpl allows.
    std::string tmpl = (std::filesystem::temp_directory_path() / "suite-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::read(const std::string &name) const {
    // Binary mode returns the bytes unchanged.
    std::ifstream f(file(name), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void TempDir::write(const std::string &name, const std::string &content) const {
    std::ofstream f(file(name), std::ios::binary);
    f << content;
}

}  // namespace testsupport
