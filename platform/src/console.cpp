// The process's one console: start-up (a view when standard output is a usable terminal, a
// keyboard when standard input is one, each on its own), and the one way keys are read.
#include "console.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colour_support.h"
#include "core/coarse_clock.h"
#include "locale_codeset.h"
#include "streams.h"
#include "terminal_modes.h"

namespace platform {

namespace {

// The terminal can place a cursor: standard output is one and TERM names one.
bool view_possible() {
    if (!isatty(STDOUT_FILENO)) return false;
    const char *term = std::getenv("TERM");
    return term && *term && std::strcmp(term, "dumb") != 0;
}

bool colour_wanted() {
    const char *v = std::getenv("NO_COLOR");
    return !(v && *v);
}

void at_exit() {
    std::fflush(stdout);
    Console &c = console();
    if (c.terminal) c.terminal->hand_back();
    modes::leave_key_mode();
}

// A key from a keyboard without a view: key mode only for the moment of the read.
bool read_keyboard_key(KeyReader &keys, Key &key) {
    modes::enter_key_mode(keys.fd());
    bool got = false;
    for (;;) {
        if ((got = keys.take_key(key)) || keys.ended()) break;
        if (keys.wait(-1) == KeyReader::kWoken && modes::take_continued()) {
            modes::taken_back();
            modes::reenter_key_mode();
        }
    }
    modes::leave_key_mode();
    return got;
}

// A key from standard input as a script of keys: LF and CR are Enter, and a byte 0 or 224
// leads a two-code key.
bool read_script_key(Key &key) {
    int c = std::getc(stdin);
    if (c == EOF) return false;
    key = Key{};
    if (c == '\n' || c == '\r') {
        key.kind = Key::kControl;
        key.code = 13;
        return true;
    }
    key.code = static_cast<std::uint8_t>(c);
    key.kind = c < 32 ? Key::kControl : Key::kText;
    if ((c == 0 || c == 224) && last_input_was_prefix()) {
        int second = std::getc(stdin);
        if (second != EOF) {
            key.kind = Key::kTwoCode;
            key.second = static_cast<std::uint8_t>(second);
        }
    }
    return true;
}

// True when standard input's stream holds unread bytes in its own buffer.
bool stdin_buffered() { return stdin->_IO_read_ptr < stdin->_IO_read_end; }

}  // namespace

Console &console() {
    static Console c;
    return c;
}

void start_console() {
    static bool started = false;
    if (started) return;
    started = true;
    Console &c = console();
    const bool utf8 = user_locale_is_utf8();
    const bool view = view_possible();
    const bool keyboard = isatty(STDIN_FILENO);
    modes::install_ending_handlers();
    if (view || keyboard) {
        int wake[2] = {-1, -1};
        if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) wake[0] = wake[1] = -1;
        modes::install_handlers(wake[1]);
        if (view) {
            Terminal::Setup setup;
            setup.keys_from_terminal = keyboard;
            setup.wake_fd = wake[0];
            setup.style.utf8 = utf8;
            setup.style.colour = colour_wanted() && terminal_lists_colours(std::getenv("TERM"));
            c.terminal = std::make_unique<Terminal>(setup);
        } else {
            c.keyboard = std::make_unique<KeyReader>(STDIN_FILENO, wake[0], utf8);
        }
        std::atexit(at_exit);
    }
    if (c.terminal) {
        route_output_to(*c.terminal);
    } else {
        install_plain_output();
    }
    if (c.terminal && c.terminal->has_keyboard()) {
        install_line_input(*c.terminal);
    } else {
        install_text_input(utf8, keyboard);
    }
}

void before_input() {
    std::fflush(stdout);
    Console &c = console();
    if (c.terminal) c.terminal->before_input();
}

bool read_key(Key &key) {
    before_input();
    Console &c = console();
    if (c.terminal && c.terminal->has_keyboard()) return c.terminal->next_key(key);
    if (c.keyboard) return read_keyboard_key(*c.keyboard, key);
    return read_script_key(key);
}

bool key_waiting() {
    Console &c = console();
    if (c.terminal && c.terminal->has_keyboard()) return c.terminal->key_waiting();
    if (c.keyboard) {
        if (c.keyboard->has_key()) return true;
        // Asked a moment ago: nothing new to see (a busy loop asks very often).
        long now = coarse_clock_ms();
        if (now == c.last_keyboard_poll_ms) return false;
        c.last_keyboard_poll_ms = now;
        modes::enter_key_mode(c.keyboard->fd());
        c.keyboard->poll_now();
        modes::leave_key_mode();
        return c.keyboard->has_key();
    }
    if (stdin_buffered()) return true;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    // Readable may mean the end of the input: then no key is waiting.
    int ch = std::getc(stdin);
    if (ch == EOF) return false;
    std::ungetc(ch, stdin);
    return true;
}

void end_of_input() {
    std::fflush(stdout);
    std::exit(0);
}

void suspend_console() {
    std::fflush(stdout);
    Console &c = console();
    if (c.terminal) c.terminal->hand_back();
}

void resume_console() {
    Console &c = console();
    if (c.terminal) c.terminal->take_back();
}

}  // namespace platform
