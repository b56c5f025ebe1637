// Standard input's one owner: the buffer that every byte of fd 0 goes into, the keys read
// from it (a keyboard, or a script of keys from a pipe), the lines the stream `stdin` takes
// from it, and the one loop that waits for a key while the view stays live.
#ifndef PLATFORM_STANDARD_INPUT_H
#define PLATFORM_STANDARD_INPUT_H

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>

#include "core/input_buffer.h"
#include "core/input_text.h"
#include "core/key_reader.h"

namespace platform {

class Terminal;

class StandardInput {
public:
    struct Setup {
        int fd = 0;
        int wake_fd = -1;      // readable when a signal handler recorded something
        bool keyboard = false; // fd is a terminal: keys are decoded from what it sends
        bool utf8 = true;      // the locale's codeset is UTF-8; otherwise bytes go through table
        const ByteTable *table = &identity_byte_table();
    };
    explicit StandardInput(const Setup &setup);
    StandardInput(const StandardInput &) = delete;
    StandardInput &operator=(const StandardInput &) = delete;

    // The key reader when keys come from a terminal; null for a pipe or a file.
    KeyReader *keyboard() { return keys_.get(); }
    // The view that stays live while a key is awaited (null: none). A keyboard with a view
    // stays in key mode for the whole run; without one, only for each key read.
    void set_view(Terminal *view) { view_ = view; }

    // The next key, blocking. False at end of input.
    bool read_key(Key &key);
    // True when a key is waiting, so read_key would not block; false at end of input.
    bool key_waiting();

    // The next code of a key for _getch: a two-code key gives its prefix, then its second
    // code on the next call. False at end of input.
    bool next_code(int &code);
    // The code next_code gave last leads a two-code key.
    bool last_code_was_prefix() const { return last_was_prefix_; }
    // The bytes of the key next_code took last (keyboard only).
    const std::string &last_key_bytes() const;

    // Line input for `stdin` without a line editor: the next code of text into buf (one at a
    // time, so the stream never holds more than the key reads may take). 0 at end of input.
    ssize_t read_text(char *buf, std::size_t size);

    // The input has ended for good (Ctrl-D on an empty edited line), as at the end of a pipe.
    void end_input() { ended_by_user_ = true; }
    bool input_ended() const { return ended_by_user_; }

    // Forgets what was read: fd 0 now stands for another input (a test's).
    void reset();

private:
    bool read_keyboard_key(Key &key);
    bool read_script_key(Key &key);
    bool script_key_waiting();
    bool take_text_code(int &code);
    void enter_key_mode();
    void leave_key_mode();
    void echo_typed_ahead(std::size_t len);

    InputBuffer buffer_;
    std::unique_ptr<KeyReader> keys_;
    InputText text_;
    bool keyboard_;
    Terminal *view_ = nullptr;
    bool ended_by_user_ = false;
    int pending_second_ = -1;      // the second code of a two-code key, for the next call
    bool last_was_prefix_ = false;
    bool last_text_raw_prefix_ = false;  // the last code read_text gave was a prefix byte
    bool probing_ = false;         // read_text must not block: a key wait only looks
    long last_poll_ms_ = -1;       // when key_waiting last looked at the terminal
    // Without a view: the bytes (by position) that came while a key was read, when the
    // terminal did not echo them; a line read that takes them shows them.
    std::size_t unechoed_from_ = 0, unechoed_to_ = 0, key_mode_from_ = 0;
    bool echoes_ = true;  // the terminal echoes a line typed for a line read
};

}  // namespace platform

#endif
