// Hooks of the test-only build of the platform library: a console with no terminal behind
// it, so a test can run console functions and read the cells back. Never installed.
#ifndef PLATFORM_TEST_CONSOLE_H
#define PLATFORM_TEST_CONSOLE_H

#include "core/screen_buffer.h"
#include "platform/api.h"

namespace platform {

// The console's screen buffer, or null when the process has no console.
PLATFORM_API ScreenBuffer *console_buffer();

// Gives the process a console of the given size whose frames go nowhere, with standard
// output routed into it. Replaces any console there was.
PLATFORM_API ScreenBuffer &attach_test_console(int cols, int rows);

// Takes the console away again: the console functions fail as without a console.
PLATFORM_API void detach_test_console();

// Makes standard input what a program's is when it comes from a pipe: decoded from the
// locale's codeset, with the prefix bytes of two-code keys told from typed characters. Reads
// whatever file descriptor 0 is at the time of each read; each call forgets what was read
// before, so a test that gives fd 0 a new input starts on it afresh.
PLATFORM_API void attach_test_input();

// Counts calls of the console functions since the last reset, for tests that check which
// platform calls an operation makes.
PLATFORM_API long console_call_count();
PLATFORM_API void reset_console_call_count();

}  // namespace platform

#endif
