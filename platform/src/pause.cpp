// The command interpreter as the programs reach it through `system`: the pause command is
// answered here, every other command goes to the real interpreter.
#include <dlfcn.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>

#include "platform/console_api.h"
#include "console.h"
#include "terminal_modes.h"

namespace {

const char kPausePrompt[] = "Press any key to continue . . . ";

int pause_command() {
    std::fputs(kPausePrompt, stdout);
    platform::Key key;  // a key is taken whole, both codes of a two-code key included
    platform::standard_input().read_key(key);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace

// Overrides the C library's `system` for every program linked with the platform.
extern "C" PLATFORM_API int system(const char *command) {
    if (command && strcasecmp(command, "pause") == 0) return pause_command();
    using SystemFn = int (*)(const char *);
    static SystemFn real = reinterpret_cast<SystemFn>(dlsym(RTLD_NEXT, "system"));
    std::fflush(stdout);
    if (!real) return -1;
    if (!command) return real(command);  // only asks whether there is an interpreter
    platform::suspend_console();
    platform::modes::restore_write_signals();
    int status = real(command);
    platform::modes::ignore_write_signals();
    platform::resume_console();
    return status;
}
