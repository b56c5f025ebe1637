// The test-only hooks over the process's one console.
#include "testing/test_console.h"

#include <fcntl.h>
#include <unistd.h>

#include "console.h"
#include "streams.h"

namespace platform {

ScreenBuffer *console_buffer() {
    Console &c = console();
    return c.terminal ? &c.terminal->model() : nullptr;
}

ScreenBuffer &attach_test_console(int cols, int rows) {
    static int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    Console &c = console();
    restore_standard_output();
    Terminal::Setup setup;
    setup.out_fd = nowhere;
    setup.cols = cols;
    setup.rows = rows;
    setup.ask_cursor_position = false;
    c.terminal = std::make_unique<Terminal>(setup);
    route_output_to(*c.terminal);
    return c.terminal->model();
}

void detach_test_console() {
    restore_standard_output();
    console().terminal.reset();
}

void attach_test_input() {
    static bool attached = false;
    StandardInput &input = standard_input();
    input.reset();
    if (attached) return;
    attached = true;
    install_text_input(input);
}

namespace {
long g_console_calls = 0;  // console function calls since the last reset
}  // namespace

void note_console_call() { ++g_console_calls; }
long console_call_count() { return g_console_calls; }
void reset_console_call_count() { g_console_calls = 0; }

}  // namespace platform
