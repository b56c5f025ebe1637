// Key reading from a terminal: poll and read, end of input on hang-up, the tokenizer's short
// wait for a lone ESC, and the terminal's answers picked out of the stream.
#include "core/key_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "core/coarse_clock.h"

namespace platform {

namespace {
// What take_raw keeps when nobody takes it.
constexpr std::size_t kRawKept = 256;
}  // namespace

KeyReader::KeyReader(int in_fd, int wake_fd, bool utf8, const ByteCodes *byte_codes)
    : in_fd_(in_fd), wake_fd_(wake_fd), tokenizer_(utf8) {
    if (byte_codes) decoder_.set_byte_codes(*byte_codes);
}

// Decodes every token the tokenizer has ready, all against one timestamp taken once per call, and
// sorts what each means into the key queue or the repaint and answer flags. Each token's bytes are
// added to raw_, which keeps only its newest 256 bytes: at 300 it drops the first 44.
void KeyReader::decode_ready() {
    const long now = coarse_clock_ms();
    Token t;
    while (tokenizer_.next(t, now)) {
        raw_ += t.raw;
        if (raw_.size() > kRawKept) raw_.erase(0, raw_.size() - kRawKept);
        Key key;
        switch (decoder_.decode(t, key)) {
        case KeyDecoder::kKeyEvent: keys_.push_back(key); break;
        case KeyDecoder::kRepaint: repaint_ = true; break;
        case KeyDecoder::kCursorPosition: has_position_ = true; break;
        case KeyDecoder::kDeviceAttributes: attributes_seen_ = true; break;
        case KeyDecoder::kNothing: break;
        }
    }
}

// Decoding first lets bytes read since the last call, or a lone ESC whose wait has passed, become
// the key taken here.
bool KeyReader::take_key(Key &key) {
    decode_ready();
    if (keys_.empty()) return false;
    key = keys_.front();
    keys_.pop_front();
    return true;
}

bool KeyReader::has_key() {
    decode_ready();
    return !keys_.empty();
}

void KeyReader::feed(const std::string &bytes) {
    if (bytes.empty()) return;
    tokenizer_.feed(bytes, coarse_clock_ms());
}

void KeyReader::read_bytes() {
    char buf[256];
    ssize_t n = ::read(in_fd_, buf, sizeof buf);
    if (n > 0) {
        tokenizer_.feed(buf, static_cast<std::size_t>(n), coarse_clock_ms());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
        // The terminal hung up (or the input is closed): what waits settles now.
        ended_ = true;
        tokenizer_.settle_all();
    }
}

void KeyReader::drain_wake() {
    char buf[64];
    while (::read(wake_fd_, buf, sizeof buf) > 0) {
    }
}

// After the end this returns at once, so a caller waiting with no limit is never stuck.
KeyReader::Wait KeyReader::wait(long timeout_ms) {
    if (ended_) return kTimedOut;
    long settle = tokenizer_.settle_in_ms(coarse_clock_ms());
    // The wait is cut to the tokenizer's settle time: a limit of 1000 or -1 with 30 ms to settle
    // polls for 30.
    if (settle >= 0 && (timeout_ms < 0 || settle < timeout_ms)) timeout_ms = settle;
    pollfd fds[2] = {{in_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    // Without a wake descriptor only the input is polled.
    nfds_t count = wake_fd_ >= 0 ? 2 : 1;
    int r = ::poll(fds, count, timeout_ms < 0 ? -1 : static_cast<int>(timeout_ms));
    // An interrupted poll counts as a wake-up.
    if (r < 0) return errno == EINTR ? kWoken : kTimedOut;
    if (r == 0) return kTimedOut;
    bool woken = false;
    if (count == 2 && (fds[1].revents & POLLIN)) {
        drain_wake();
        woken = true;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) read_bytes();
    // An invalid input descriptor ends the input just as a hang-up does.
    if (fds[0].revents & POLLNVAL) {
        ended_ = true;
        tokenizer_.settle_all();
    }
    return woken ? kWoken : kInput;
}

bool KeyReader::poll_now() {
    if (ended_) return false;
    pollfd fds[2] = {{in_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    nfds_t count = wake_fd_ >= 0 ? 2 : 1;
    bool woken = false;
    if (::poll(fds, count, 0) > 0) {
        if (count == 2 && (fds[1].revents & POLLIN)) {
            drain_wake();
            woken = true;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) read_bytes();
    }
    return woken;
}

// Decoding first makes a Ctrl-L still in the tokenizer count.
bool KeyReader::take_repaint_request() {
    decode_ready();
    bool asked = repaint_;
    repaint_ = false;
    return asked;
}

// The swap hands over the bytes and leaves raw_ empty for the next ones.
std::string KeyReader::take_raw() {
    std::string r;
    r.swap(raw_);
    return r;
}

}  // namespace platform
