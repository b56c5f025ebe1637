// Reading keys from a terminal's input: takes bytes from the one input buffer only as far as
// the next key needs, passes them through the one tokenizer and the key decoder, and keeps
// what the terminal answered (a cursor position, device attributes), never as keys.
#ifndef PLATFORM_KEY_READER_H
#define PLATFORM_KEY_READER_H

#include <deque>
#include <string>

#include "core/input_buffer.h"
#include "core/input_text.h"
#include "core/key_decoder.h"
#include "core/tokenizer.h"

namespace platform {

class KeyReader {
public:
    using Clock = long (*)();

    // Keys come from `input`, which must outlive the reader. utf8: the terminal sends UTF-8;
    // otherwise its bytes are codes through `table`. `clock` gives the time in milliseconds
    // (a test passes a clock of its own).
    KeyReader(InputBuffer &input, bool utf8, const ByteTable &table = identity_byte_table(),
              Clock clock = nullptr);

    InputBuffer &input() { return input_; }

    // The next key if one is ready now (decoded, or an ESC whose wait is over).
    bool take_key(Key &key);
    // True when take_key would give a key now.
    bool has_key();

    using Wait = InputBuffer::Wait;
    static constexpr Wait kInput = InputBuffer::kInput, kWoken = InputBuffer::kWoken,
                          kTimedOut = InputBuffer::kTimedOut;
    // Waits up to timeout_ms (-1: no limit), but never past the moment an unfinished
    // sequence settles, for bytes or a wake-up.
    Wait wait(long timeout_ms);
    // Takes the bytes waiting now, without blocking; true when a wake-up was seen.
    bool poll_now() { return input_.poll_now(); }

    // The input has ended and every key before the end is taken.
    bool ended();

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

    // Takes every byte there is, so the terminal's answers are seen; keys typed meanwhile
    // are kept in order.
    void take_all();

    // Hands back to the front of the buffer what was read but not delivered (keys not yet
    // taken, an unfinished sequence), so a line read that comes next gets it in order.
    void give_back();

    // The bytes of the key take_key gave last: its own sequence (with the ESC of Alt), not
    // the answers, reports or other keys around it.
    const std::string &last_key_bytes() const { return last_raw_; }

private:
    long now() const;
    void decode_tokens(long now_ms);
    void take_bytes();

    InputBuffer &input_;
    Clock clock_;
    Tokenizer tokenizer_;
    KeyDecoder decoder_;
    struct Pending {
        Key key;
        std::string raw;
    };
    std::deque<Pending> keys_;
    std::string lead_raw_;  // bytes of an Alt prefix, part of the key that follows
    std::string last_raw_;
    bool repaint_ = false;
    bool has_position_ = false;
    bool attributes_seen_ = false;
};

}  // namespace platform

#endif
