// The process's one console: the terminal it is shown on (if any), where keys come from,
// and the key and input rules every adapter (_getch, the pause command, scanf) shares.
#ifndef PLATFORM_CONSOLE_H
#define PLATFORM_CONSOLE_H

#include <cstdio>
#include <memory>

#include "core/key_decoder.h"
#include "core/key_reader.h"
#include "terminal.h"

namespace platform {

struct TextInput;
struct LineInput;

struct Console {
    std::unique_ptr<Terminal> terminal;   // null: no view (a pipe, a file, TERM dumb)
    std::unique_ptr<KeyReader> keyboard;  // keys from a terminal that has no view
    long calls = 0;                       // console function calls (counted for tests)
    int pending_second = -1;              // the second code of a two-code key, for _getch
    bool last_was_prefix = false;         // the last _getch code was such a prefix
    long last_keyboard_poll_ms = -1;      // when _kbhit last looked at the keyboard
    TextInput *text_input = nullptr;      // the decoder behind standard input, if it is one
    LineInput *line_input = nullptr;      // the line editor behind it, if it is one
    FILE *original_stdout = nullptr;      // standard output before it was routed to the model
};

Console &console();

// Sets up standard output and input for this process; runs once.
void start_console();

// Before any wait for input: output written so far reaches the user.
void before_input();

// The next key from wherever keys come from: false at end of input.
bool read_key(Key &key);

// True when a key is waiting, so read_key would not block; false at end of input.
bool key_waiting();

// Ends the program at end of input on a key read: status 0, output flushed.
[[noreturn]] void end_of_input();

// Around a command that runs on the terminal: hands the terminal back, then takes it again.
void suspend_console();
void resume_console();

}  // namespace platform

#endif
