// Reading keys from a terminal's input: waits for bytes (and for a signal handler's wake-up),
// passes them through the one tokenizer and the key decoder, and keeps the keys in order.
// The terminal's answers (a cursor position, device attributes) are noted, never keys.
#ifndef PLATFORM_KEY_READER_H
#define PLATFORM_KEY_READER_H

#include <deque>
#include <string>

#include "core/key_decoder.h"
#include "core/tokenizer.h"

namespace platform {

class KeyReader {
public:
    // Keys come from in_fd; wake_fd (or -1) becomes readable when a handler recorded
    // something. utf8: the terminal sends UTF-8.
    KeyReader(int in_fd, int wake_fd, bool utf8);

    int fd() const { return in_fd_; }

    // The next key if one is ready now (decoded, or an ESC whose wait is over).
    bool take_key(Key &key);
    // True when take_key would give a key now.
    bool has_key();

    enum Wait { kInput, kWoken, kTimedOut };
    // Waits up to timeout_ms (-1: no limit), but never past the moment an unfinished
    // sequence settles, for bytes or a wake-up, and takes the bytes that came.
    Wait wait(long timeout_ms);
    // Takes the bytes waiting now, without blocking; true when a wake-up was seen.
    bool poll_now();

    // The input has ended (hang-up, closed): no key will come after those queued.
    bool ended() const { return ended_; }

    // Ctrl-L arrived since the last call.
    bool take_repaint_request();

    // The start-up question: a cursor position request has gone out.
    // Answers to an earlier question are forgotten, so the next ones are this one's.
    void expect_cursor_position() {
        decoder_.expect_cursor_position();
        has_position_ = false;
        attributes_seen_ = false;
    }
    bool has_cursor_position() const { return has_position_; }
    int cursor_col() const { return decoder_.reported_col(); }
    int cursor_row() const { return decoder_.reported_row(); }
    bool device_attributes_seen() const { return attributes_seen_; }

    // Bytes as if they had been read now (typed ahead, or a test's input).
    void feed(const std::string &bytes);

    // The bytes behind the keys taken since the last call (and of whatever was dropped on
    // the way), for a tool that shows what the terminal sends.
    std::string take_raw();

private:
    void decode_ready();
    void read_bytes();
    void drain_wake();

    int in_fd_;
    int wake_fd_;
    Tokenizer tokenizer_;
    KeyDecoder decoder_;
    std::deque<Key> keys_;
    bool ended_ = false;
    bool repaint_ = false;
    bool has_position_ = false;
    bool attributes_seen_ = false;
    std::string raw_;
};

}  // namespace platform

#endif
