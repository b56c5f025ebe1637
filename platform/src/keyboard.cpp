// Key reading from a terminal: poll and read, end of input on hang-up, the decoder's
// short wait for a lone ESC, and a _kbhit that polls at most once per clock tick.
#include "keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "coarse_clock.h"

namespace platform {

TerminalKeys::TerminalKeys(int in_fd, int wake_fd, KeyboardEvents *events)
    : in_fd_(in_fd), wake_fd_(wake_fd), events_(events) {}

void TerminalKeys::preload(const std::string &bytes) {
    if (bytes.empty()) return;
    decoder_.feed(bytes, coarse_clock_ms());
    after_feed();
}

void TerminalKeys::after_feed() {
    if (decoder_.take_repaint_request() && events_) events_->repaint_asked();
}

void TerminalKeys::take_bytes() {
    char buf[256];
    ssize_t n = ::read(in_fd_, buf, sizeof buf);
    if (n > 0) {
        decoder_.feed(buf, static_cast<std::size_t>(n), coarse_clock_ms());
        after_feed();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
        // The terminal hung up (or the input is closed): what waits settles now.
        ended_ = true;
        decoder_.settle_all();
    }
}

void TerminalKeys::drain_wake() {
    char buf[64];
    while (::read(wake_fd_, buf, sizeof buf) > 0) {
    }
    if (events_) events_->woken();
}

void TerminalKeys::wait_for_input(long timeout_ms) {
    pollfd fds[2] = {{in_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    nfds_t count = wake_fd_ >= 0 ? 2 : 1;
    int timeout = timeout_ms < 0 ? -1 : static_cast<int>(timeout_ms);
    int r = ::poll(fds, count, timeout);
    if (r <= 0) return;  // timed out, or interrupted by a signal: the caller looks again
    if (count == 2 && (fds[1].revents & POLLIN)) drain_wake();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) take_bytes();
    if (fds[0].revents & POLLNVAL) {
        ended_ = true;
        decoder_.settle_all();
    }
}

int TerminalKeys::read_key() {
    for (;;) {
        long now = coarse_clock_ms();
        int c = decoder_.next_code(now);
        if (c >= 0) {
            if (events_) events_->key_arrived();
            return c;
        }
        if (ended_) return -1;
        long wait = decoder_.settle_in_ms(now);
        const long limit = events_ ? events_->wait_limit_ms(now) : -1;
        if (limit >= 0 && (wait < 0 || limit < wait)) wait = limit;
        wait_for_input(wait);
        if (limit >= 0 && coarse_clock_ms() - now >= limit) events_->woken();
    }
}

bool TerminalKeys::key_waiting() {
    long now = coarse_clock_ms();
    if (decoder_.has_code(now) || ended_) return true;
    if (now == last_poll_ms_) return false;  // asked a moment ago: nothing new to see
    last_poll_ms_ = now;
    if (events_) events_->polled();
    pollfd fds[2] = {{in_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    nfds_t count = wake_fd_ >= 0 ? 2 : 1;
    if (::poll(fds, count, 0) > 0) {
        if (count == 2 && (fds[1].revents & POLLIN)) drain_wake();
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) take_bytes();
    }
    return decoder_.has_code(now) || ended_;
}

bool TerminalKeys::next_event(KeyEvent &key) {
    before_input();
    int c = read_key();
    if (c < 0) return false;
    key.code = c;
    key.two_code = decoder_.last_was_prefix();
    if (key.two_code) read_key();  // its second code is already decoded
    return true;
}

}  // namespace platform
