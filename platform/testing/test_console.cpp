// The test-only hooks over the process's one console.
#include "testing/test_console.h"

#include <fcntl.h>
#include <unistd.h>

#include "console.h"
#include "locale_codeset.h"
#include "streams.h"

namespace platform {

// Null while the console has no terminal attached.
ScreenBuffer *console_buffer() {
    Console &c = console();
    return c.terminal ? &c.terminal->model() : nullptr;
}

ScreenBuffer &attach_test_console(int cols, int rows) {
    // Opened once and kept for the process, so every attached terminal draws into nothing.
    static int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    Console &c = console();
    // Standard output leaves the old terminal before the assignment below destroys it.
    restore_standard_output();
    Terminal::Setup setup;
    setup.out_fd = nowhere;
    setup.cols = cols;
    setup.rows = rows;
    // With no question asked, the constructor never waits for answers and paints a cleared model
    // at once.
    setup.ask_cursor_position = false;
    c.terminal = std::make_unique<Terminal>(setup);
    route_output_to(*c.terminal);
    return c.terminal->model();
}

void detach_test_console() {
    // Same order as attaching: output leaves the terminal before it is destroyed.
    restore_standard_output();
    console().terminal.reset();
}

void attach_test_input() {
    static bool attached = false;
    // Only the first call installs text input; later calls return at once.
    if (attached) return;
    attached = true;
    install_text_input(user_codeset(), false);
}

long console_call_count() { return console().calls; }
void reset_console_call_count() { console().calls = 0; }

}  // namespace platform
