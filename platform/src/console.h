// The process's one console: the terminal it is shown on (if any) and standard input's one
// owner, which every adapter (_getch, the pause command, scanf) reads through.
#ifndef PLATFORM_CONSOLE_H
#define PLATFORM_CONSOLE_H

#include <cstdio>
#include <memory>

#include "core/key_decoder.h"
#include "standard_input.h"
#include "terminal.h"

namespace platform {

struct Console {
    std::unique_ptr<StandardInput> input;  // fd 0: keys and lines from one buffer
    std::unique_ptr<Terminal> terminal;    // null: no view (a pipe, a file, TERM dumb)
    FILE *original_stdout = nullptr;       // standard output before it was routed to the model
};

Console &console();

// Standard input's owner; one over fd 0 as a pipe's when the console was never started.
StandardInput &standard_input();

// Sets up standard output and input for this process; runs once.
void start_console();

// Before any wait for input: output written so far reaches the user.
void before_input();

// Ends the program at end of input on a key read: status 0, output flushed.
[[noreturn]] void end_of_input();

// Around a command that runs on the terminal: hands the terminal back, then takes it again.
void suspend_console();
void resume_console();

}  // namespace platform

#endif
