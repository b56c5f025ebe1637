// The process's one console: start-up (a view when standard output is a usable terminal, a
// keyboard when standard input is one, each on its own), and the ways out of it.
#include "console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colour_support.h"
#include "locale_codeset.h"
#include "streams.h"
#include "terminal_modes.h"

namespace platform {

namespace {

// The terminal can place a cursor: standard output is one and TERM names one.
bool view_possible() {
    // A TERM that is unset, empty or "dumb" means no view even on a terminal.
    if (!isatty(STDOUT_FILENO)) return false;
    const char *term = std::getenv("TERM");
    return term && *term && std::strcmp(term, "dumb") != 0;
}

// NO_COLOR turns colour off only when it is set to a non-empty value.
bool colour_wanted() {
    const char *v = std::getenv("NO_COLOR");
    return !(v && *v);
}

// Output is flushed first so text still buffered reaches the terminal before it is handed back.
// Key mode is left whether or not there was a view.
void at_exit() {
    std::fflush(stdout);
    Console &c = console();
    if (c.terminal) c.terminal->hand_back();
    modes::leave_key_mode();
}

}  // namespace

Console &console() {
    static Console c;
    return c;
}

StandardInput &standard_input() {
    Console &c = console();
    // Created on first use with only the codeset settings, so without start_console it reads fd 0
    // with no keyboard and no wake descriptor.
    if (!c.input) {
        StandardInput::Setup in;
        const Codeset &codeset = user_codeset();
        in.utf8 = codeset.utf8;
        in.table = &codeset.to_cp437;
        c.input = std::make_unique<StandardInput>(in);
    }
    return *c.input;
}

void start_console() {
    // A second call returns at once, so handlers, pipes and the terminal are set up once.
    static bool started = false;
    if (started) return;
    started = true;
    Console &c = console();
    const Codeset &codeset = user_codeset();
    const bool utf8 = codeset.utf8;
    const bool view = view_possible();
    const bool keyboard = isatty(STDIN_FILENO);
    modes::install_ending_handlers();
    StandardInput::Setup in;
    in.keyboard = keyboard;
    in.utf8 = utf8;
    in.table = &codeset.to_cp437;
    if (view || keyboard) {
        int wake[2] = {-1, -1};
        // If the wake pipe cannot be made, both ends are -1, and the handlers and input get -1
        // instead.
        if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) wake[0] = wake[1] = -1;
        modes::install_handlers(wake[1]);
        in.wake_fd = wake[0];
        std::atexit(at_exit);
    }
    // The input must exist before the terminal, because the terminal's setup takes its keyboard.
    // The input is told of the view only when the terminal has that keyboard.
    c.input = std::make_unique<StandardInput>(in);
    if (view) {
        Terminal::Setup setup;
        setup.keys = c.input->keyboard();
        setup.style.utf8 = utf8;
        setup.style.codeset = &codeset;
        setup.style.colour = colour_wanted() && terminal_lists_colours(std::getenv("TERM"));
        c.terminal = std::make_unique<Terminal>(setup);
        if (c.terminal->has_keyboard()) c.input->set_view(c.terminal.get());
    }
    if (c.terminal) {
        route_output_to(*c.terminal);
    } else {
        install_plain_output(codeset);
    }
    // Line editing on the terminal needs both a view and its keyboard; otherwise input is read as
    // plain text.
    if (c.terminal && c.terminal->has_keyboard()) {
        install_line_input(*c.input, *c.terminal);
    } else {
        install_text_input(*c.input);
    }
}

void before_input() {
    std::fflush(stdout);
    Console &c = console();
    if (c.terminal) c.terminal->before_input();
}

void end_of_input() {
    std::fflush(stdout);
    // std::exit runs the at_exit handler registered at start, which hands the terminal back.
    std::exit(0);
}

// Flushing before hand_back puts pending output on the terminal before the command takes it over.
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
