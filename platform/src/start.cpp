// platform_start: the platform's set-up, run before a program's main.
#include "platform/start.h"

#include "console.h"

extern "C" void platform_start(void) { platform::start_console(); }
