// The process's one session: start-up routing of standard output, the hooks that keep the
// display in step with the buffer, and key reads with the end-of-input rule.
#include "session.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "fd_write.h"
#include "platform/cp437.h"

namespace platform {

Session &session() {
    static Session s;
    return s;
}

void console_changed() {
    Session &s = session();
    if (s.display) s.display->changed();
}

void before_input() {
    std::fflush(stdout);
    Session &s = session();
    if (s.display) s.display->frame();
}

void end_of_input() {
    std::fflush(stdout);
    std::exit(0);
}

namespace {

// Standard output without a console: CP437 codes become UTF-8, the controls pass.
ssize_t pipe_output_write(void *, const char *data, size_t len) {
    char out[4096 + 4];
    std::size_t used = 0;
    for (std::size_t i = 0; i < len; ++i) {
        auto code = static_cast<std::uint8_t>(data[i]);
        if (code == 7 || code == 8 || code == 9 || code == 10 || code == 13) {
            out[used++] = static_cast<char>(code);
        } else {
            used += cp437_to_utf8(code, out + used);
        }
        if (used >= 4096) {
            write_all(STDOUT_FILENO, out, used);
            used = 0;
        }
    }
    write_all(STDOUT_FILENO, out, used);
    return static_cast<ssize_t>(len);
}

// Standard output with a console: every byte is processed output into the screen buffer.
ssize_t console_output_write(void *, const char *data, size_t len) {
    Session &s = session();
    if (s.buffer) {
        s.buffer->write(data, len);
        console_changed();
    }
    return static_cast<ssize_t>(len);
}

FILE *original_stdout = nullptr;

void install_pipe_output() {
    cookie_io_functions_t io{};
    io.write = pipe_output_write;
    FILE *f = fopencookie(nullptr, "w", io);
    if (!f) return;
    std::setvbuf(f, nullptr, _IOFBF, 8192);
    std::fflush(stdout);
    stdout = f;
}

// True when the standard input stream holds unread bytes in its own buffer.
bool stdin_buffered() { return stdin->_IO_read_ptr < stdin->_IO_read_end; }

}  // namespace

void route_output_to_console() {
    cookie_io_functions_t io{};
    io.write = console_output_write;
    FILE *f = fopencookie(nullptr, "w", io);
    if (!f) return;
    std::setvbuf(f, nullptr, _IONBF, 0);
    std::fflush(stdout);
    if (!original_stdout) original_stdout = stdout;
    stdout = f;
}

void restore_standard_output() {
    if (!original_stdout) return;
    std::fflush(stdout);
    FILE *routed = stdout;
    stdout = original_stdout;
    original_stdout = nullptr;
    std::fclose(routed);
}

int read_key_or_eof() {
    before_input();
    Session &s = session();
    if (s.keys) return s.keys->read_key();
    int c = std::getc(stdin);
    if (c == EOF) return -1;
    if (c == '\n' || c == '\r') return 13;
    return c;
}

bool key_waiting() {
    Session &s = session();
    if (s.keys) return s.keys->key_waiting();
    if (stdin_buffered()) return true;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    // A hang-up or error counts too: the read that follows sees end of input at once.
    return ::poll(&p, 1, 0) > 0;
}

void start_process() {
    static bool started = false;
    if (started) return;
    started = true;
    if (!start_terminal()) install_pipe_output();
}

}  // namespace platform
