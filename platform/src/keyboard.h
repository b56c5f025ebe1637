// Reading keys from a terminal: waits for bytes (and for the signal handlers' wake-ups),
// hands them to the key decoder, and answers _kbhit without a system call when it was
// asked a moment ago.
#ifndef PLATFORM_KEYBOARD_H
#define PLATFORM_KEYBOARD_H

#include <string>

#include "platform/key_decoder.h"
#include "platform/line_editor.h"
#include "session.h"

namespace platform {

// What the keyboard tells the display while it reads.
class KeyboardEvents {
public:
    virtual ~KeyboardEvents() = default;
    // A signal handler recorded something (resize, continue), or the wait limit passed:
    // act on it now.
    virtual void woken() {}
    // The user asked for a fresh screen (Ctrl-L).
    virtual void repaint_asked() {}
    // The keyboard looked for input during _kbhit: a due frame can go out.
    virtual void polled() {}
    // A key was delivered to the program.
    virtual void key_arrived() {}
    // How long a wait for keys may last before woken() is due (-1: no limit).
    virtual long wait_limit_ms(long /*now*/) { return -1; }
};

class TerminalKeys : public KeySource {
public:
    // Keys come from in_fd; wake_fd (or -1) becomes readable when a handler recorded
    // something. events may be null.
    TerminalKeys(int in_fd, int wake_fd, KeyboardEvents *events);

    // Bytes that arrived before the keyboard took over (typed ahead during start-up).
    void preload(const std::string &bytes);

    int read_key() override;
    bool key_waiting() override;
    void drop_second_code() override { decoder_.drop_second_code(); }

    // The next key as a whole for the line editor; false at end of input.
    bool next_event(KeyEvent &key);

    // The bytes the terminal sent since the last call.
    std::string take_raw() { return decoder_.take_raw(); }

private:
    // Waits up to timeout_ms (-1: no limit) for bytes or a wake-up and takes what came.
    void wait_for_input(long timeout_ms);
    void take_bytes();
    void drain_wake();
    void after_feed();

    int in_fd_;
    int wake_fd_;
    KeyboardEvents *events_;
    KeyDecoder decoder_;
    bool ended_ = false;
    long last_poll_ms_ = -1;
};

}  // namespace platform

#endif
