// Key reading: bytes from the input buffer into the tokenizer one at a time, each at the
// time it arrived, until a key comes out, so the bytes after it stay in the buffer for
// whichever read comes next; the short wait for a lone ESC; the terminal's answers.
#include "core/key_reader.h"

#include "core/coarse_clock.h"

namespace platform {

KeyReader::KeyReader(InputBuffer &input, bool utf8, const ByteTable &table, Clock clock)
    : input_(input), clock_(clock), tokenizer_(utf8), decoder_(table) {}

long KeyReader::now() const { return clock_ ? clock_() : coarse_clock_ms(); }

void KeyReader::decode_tokens(long now_ms) {
    Token t;
    while (tokenizer_.next(t, now_ms)) {
        Key key;
        const KeyDecoder::Event event = decoder_.decode(t, key);
        if (t.kind == Token::kAltPrefix) {
            lead_raw_ += t.raw;
            continue;
        }
        switch (event) {
        case KeyDecoder::kKeyEvent: keys_.push_back({key, lead_raw_ + t.raw}); break;
        case KeyDecoder::kRepaint: repaint_ = true; break;
        case KeyDecoder::kCursorPosition: has_position_ = true; break;
        case KeyDecoder::kDeviceAttributes: attributes_seen_ = true; break;
        case KeyDecoder::kNothing: break;
        }
        lead_raw_.clear();
    }
}

// Feeds the tokenizer from the buffer until a key is decoded or the buffer is empty. Each
// byte goes in at the time it arrived, and what waited is settled at that time first, so
// how the bytes were read never matters.
void KeyReader::take_bytes() {
    while (keys_.empty() && !input_.empty()) {
        const long at = input_.arrived(0);
        decode_tokens(at);
        if (!keys_.empty()) break;
        const char byte = input_.at(0);
        input_.consume(1);
        tokenizer_.feed(&byte, 1, at);
        decode_tokens(at);
    }
    if (keys_.empty()) {
        if (input_.ended()) tokenizer_.settle_all();
        decode_tokens(now());
    }
}

void KeyReader::take_all() {
    while (!input_.empty()) {
        const long at = input_.arrived(0);
        std::size_t n = 1;
        while (n < input_.size() && input_.arrived(n) == at) ++n;
        const std::string bytes(input_.data(), n);
        input_.consume(n);
        decode_tokens(at);
        tokenizer_.feed(bytes, at);
        decode_tokens(at);
    }
    decode_tokens(now());
}

void KeyReader::give_back() {
    std::string bytes;
    for (const Pending &p : keys_) bytes += p.raw;
    keys_.clear();
    bytes += lead_raw_;
    lead_raw_.clear();
    bytes += tokenizer_.take_pending();
    input_.unread_front(bytes, now());
}

bool KeyReader::take_key(Key &key) {
    take_bytes();
    if (keys_.empty()) return false;
    key = keys_.front().key;
    last_raw_.swap(keys_.front().raw);
    keys_.pop_front();
    return true;
}

bool KeyReader::has_key() {
    take_bytes();
    return !keys_.empty();
}

KeyReader::Wait KeyReader::wait(long timeout_ms) {
    const long settle = tokenizer_.settle_in_ms(now());
    if (settle >= 0 && (timeout_ms < 0 || settle < timeout_ms)) timeout_ms = settle;
    return input_.wait(timeout_ms);
}

bool KeyReader::ended() {
    take_bytes();
    return input_.ended() && input_.empty() && keys_.empty();
}

bool KeyReader::take_repaint_request() {
    take_bytes();
    bool asked = repaint_;
    repaint_ = false;
    return asked;
}

}  // namespace platform
