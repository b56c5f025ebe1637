// The process-wide state of the platform: the console (if any), the display that shows it
// and the source that keys come from. One per process; everything else reaches it here.
#ifndef PLATFORM_SESSION_H
#define PLATFORM_SESSION_H

#include <memory>

#include "platform/screen_buffer.h"

namespace platform {

// Shows the screen buffer somewhere (the terminal view). Frames are cheap to ask for:
// `changed` may paint when a frame is due, `frame` always brings the display up to date.
class Display {
public:
    virtual ~Display() = default;
    virtual void changed() = 0;
    virtual void frame() = 0;
};

// Where _getch and _kbhit take keys from.
class KeySource {
public:
    virtual ~KeySource() = default;
    // The next key code (0-255), or -1 at end of input. Blocks until one arrives.
    virtual int read_key() = 0;
    // True when read_key would not block.
    virtual bool key_waiting() = 0;
    // Drops the second code of a two-code key just read, if one is pending (the pause
    // command takes a key as a whole).
    virtual void drop_second_code() {}
};

struct Session {
    std::unique_ptr<ScreenBuffer> buffer;  // null: no console
    Display *display = nullptr;            // null: nothing shows the buffer
    KeySource *keys = nullptr;             // null: keys come from standard input
    long console_calls = 0;
};

Session &session();

// After any change of the screen buffer: lets the display paint if a frame is due.
void console_changed();

// Before any wait for input: output written so far reaches the user.
void before_input();

// The next key from the session's key source or standard input: 0-255, -1 at end of input.
int read_key_or_eof();

// True when a key (or end of input) is waiting, so read_key_or_eof would not block.
bool key_waiting();

// Ends the program at end of input on a key read: status 0, output flushed.
[[noreturn]] void end_of_input();

// Makes standard output feed the session's screen buffer (unbuffered, so printed text and
// console calls keep their order). The stream it replaced comes back with
// restore_standard_output().
void route_output_to_console();
void restore_standard_output();

// Sets up standard output (and input) for this process; called once at program start.
void start_process();

// Takes over standard input and output when they are a usable terminal: true when it did
// (the session then has a buffer, a display and a key source). Lives in the terminal unit.
bool start_terminal();

// Around a command that runs on the terminal: hands the terminal back (last frame, cursor
// below the output, settings restored), then takes it again and repaints. Nothing happens
// without a terminal.
void terminal_suspend();
void terminal_resume();

}  // namespace platform

#endif
