// Helpers for running the operations of queens inside a test process: keys fed through a
// pipe that stands in for standard input, and the operations' output caught in a console
// model whose cells the test reads back.
#ifndef TESTS_QUEENS_QUEENS_FIXTURE_H
#define TESTS_QUEENS_QUEENS_FIXTURE_H

#include <gtest/gtest.h>
#include <stdio_ext.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "testing/test_console.h"
#include "queens.h"

namespace queenstest {

// The record as main sets it up at start.
inline settings start_settings() {
    settings s = {};
    s.bordersize = 8;
    std::snprintf(s.file, sizeof s.file, "%s", "C:\\ndame.txt");
    return s;
}

// Standard input becomes a pipe the test writes keys into; its writing end stays open, so
// the operations never meet end of input (which would end the test process). A watchdog
// alarm turns a wait for a key that never comes into a failure instead of a hang.
class QueensTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::setlocale(LC_ALL, "C");
        ASSERT_EQ(::pipe(pipe_), 0);
        ::setenv("LC_ALL", "C.UTF-8", 1);  // keys arrive as UTF-8, as the programs' tests send them
        platform::attach_test_input();
        saved_stdin_ = ::dup(STDIN_FILENO);
        ::dup2(pipe_[0], STDIN_FILENO);
        __fpurge(stdin);
        std::clearerr(stdin);
        ::alarm(60);
    }
    void TearDown() override {
        ::alarm(0);
        __fpurge(stdin);
        ::dup2(saved_stdin_, STDIN_FILENO);
        ::close(saved_stdin_);
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }

    // Queues keys for the next reads.
    void keys(const std::string &k) {
        ASSERT_EQ(::write(pipe_[1], k.data(), k.size()), static_cast<ssize_t>(k.size()));
    }

    // Runs f with standard output and the console functions on a fresh 80 x 25 console and
    // returns what the console then holds. Output goes back to the real standard output
    // before any check runs, so failure messages stay visible.
    template <class F>
    platform::ScreenBuffer on_console(F f) {
        platform::ScreenBuffer &b = platform::attach_test_console(80, 25);
        f();
        std::fflush(stdout);
        platform::ScreenBuffer copy = b;
        platform::detach_test_console();
        return copy;
    }

    // Runs f in a child process on a fresh console, with `keys` as the whole of standard
    // input, and returns the console as it was when the child ended (at end of input, a
    // quick exit, or when f returned) together with the child's exit status. So the
    // screen of an open dialog or of a pause in a run can be read back.
    template <class F>
    platform::ScreenBuffer screen_when_ended(const std::string &input, F f, int *status) {
        std::fflush(stdout);
        int in[2], dump[2];
        EXPECT_EQ(::pipe(in), 0);
        EXPECT_EQ(::pipe(dump), 0);
        EXPECT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
        ::close(in[1]);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(dump[0]);
            ::dup2(in[0], STDIN_FILENO);
            __fpurge(stdin);
            std::clearerr(stdin);
            ::alarm(30);
            dump_fd() = dump[1];
            // The console first: the dump registered after it runs before its teardown.
            platform::attach_test_console(80, 25);
            std::atexit(dump_console);
            f();
            std::exit(99);
        }
        ::close(in[0]);
        ::close(dump[1]);
        std::vector<unsigned char> bytes;
        unsigned char chunk[4096];
        for (ssize_t n; (n = ::read(dump[0], chunk, sizeof chunk)) > 0;)
            bytes.insert(bytes.end(), chunk, chunk + n);
        ::close(dump[0]);
        int wstatus = 0;
        ::waitpid(pid, &wstatus, 0);
        *status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        platform::ScreenBuffer screen(80, 25);
        if (bytes.size() == 80 * 25 * 3 + 1) {
            for (int i = 0; i < 80 * 25; ++i) {
                screen.set_cell(i % 80, i / 80,
                                platform::Cell{bytes[3 * i],
                                               static_cast<std::uint16_t>(bytes[3 * i + 1] | bytes[3 * i + 2] << 8)});
            }
            screen.set_attribute(bytes.back());
        } else {
            ADD_FAILURE() << "the child left no screen";
        }
        return screen;
    }

private:
    static int &dump_fd() {
        static int fd = -1;
        return fd;
    }
    // Writes the child's console to the parent: character and attribute of every cell, then
    // the current attribute.
    static void dump_console() {
        platform::ScreenBuffer *b = platform::console_buffer();
        if (!b) return;
        std::fflush(stdout);
        std::vector<unsigned char> bytes;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x) {
                bytes.push_back(b->at(x, y).ch);
                bytes.push_back(static_cast<unsigned char>(b->at(x, y).attr & 0xFF));
                bytes.push_back(static_cast<unsigned char>(b->at(x, y).attr >> 8));
            }
        bytes.push_back(static_cast<unsigned char>(b->attribute()));
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(dump_fd(), bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
    }

    int pipe_[2] = {-1, -1};
    int saved_stdin_ = -1;
};

// Text of row y (1-based) from column x1 to x2 (1-based, inclusive); code 0 reads as blank.
inline std::string text_at(const platform::ScreenBuffer &b, int x1, int x2, int y) {
    std::string s;
    for (int x = x1; x <= x2; ++x) {
        auto ch = b.at(x - 1, y - 1).ch;
        s += ch == 0 ? ' ' : static_cast<char>(ch);
    }
    return s;
}

// Character code and foreground colour of the cell at (x, y), 1-based.
inline int code_at(const platform::ScreenBuffer &b, int x, int y) { return b.at(x - 1, y - 1).ch; }
inline int colour_at(const platform::ScreenBuffer &b, int x, int y) {
    return b.at(x - 1, y - 1).attr & 15;
}

}  // namespace queenstest

#endif
