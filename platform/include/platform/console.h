// The process's one console: the screen buffer the console functions act on, and the hooks
// a test uses to stand in for a terminal.
#ifndef PLATFORM_CONSOLE_H
#define PLATFORM_CONSOLE_H

#include "platform/screen_buffer.h"

namespace platform {

// The console's screen buffer, or null when the process has no console (standard output is
// a pipe or a file, or the terminal cannot place a cursor).
PLATFORM_API ScreenBuffer *console_buffer();

// Gives the process a console of the given size with no terminal behind it, so a test can
// run console functions and read the cells back. Replaces any console there was.
PLATFORM_API ScreenBuffer &attach_test_console(int cols, int rows);

// Takes the test console away again: the console functions fail as without a console.
PLATFORM_API void detach_test_console();

// Makes _getch and _kbhit read keys from fd as from a terminal (decoded sequences, the
// short wait for a lone ESC), so a test or benchmark can feed them through a pipe.
PLATFORM_API void attach_test_keyboard(int fd);
PLATFORM_API void detach_test_keyboard();

// Counts calls of the console functions since the last reset, for tests that check which
// platform calls an operation makes.
PLATFORM_API long console_call_count();
PLATFORM_API void reset_console_call_count();

}  // namespace platform

#endif
