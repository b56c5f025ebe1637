// The buffer of standard input: one read at a time into the buffer, waits that a signal's
// wake-up ends, and the end of input on end of file or hang-up.
#include "core/input_buffer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "core/coarse_clock.h"

namespace platform {

InputBuffer::InputBuffer(int fd, int wake_fd) : fd_(fd), wake_fd_(wake_fd) {}

void InputBuffer::consume(std::size_t n) {
    if (n > size()) n = size();
    head_ += n;
    taken_ += n;
    // Taken bytes are dropped once they are most of the buffer.
    if (head_ > 4096 && head_ * 2 > bytes_.size()) {
        bytes_.erase(0, head_);
        times_.erase(times_.begin(), times_.begin() + static_cast<long>(head_));
        head_ = 0;
    }
}

void InputBuffer::unread_front(const std::string &bytes, long arrived_ms) {
    if (bytes.empty()) return;
    taken_ = bytes.size() < taken_ ? taken_ - bytes.size() : 0;
    bytes_.replace(0, head_, bytes);
    times_.erase(times_.begin(), times_.begin() + static_cast<long>(head_));
    times_.insert(times_.begin(), bytes.size(), arrived_ms);
    head_ = 0;
}

void InputBuffer::feed(const char *data, std::size_t len, long now_ms) {
    bytes_.append(data, len);
    times_.insert(times_.end(), len, now_ms);
}

void InputBuffer::reset() {
    bytes_.clear();
    times_.clear();
    head_ = 0;
    taken_ = 0;
    ended_ = false;
}

void InputBuffer::read_once() {
    char buf[4096];
    ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n > 0) {
        feed(buf, static_cast<std::size_t>(n), coarse_clock_ms());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
        ended_ = true;  // end of file, a hang-up, or an input that cannot be read
    }
}

void InputBuffer::drain_wake() {
    char buf[64];
    while (::read(wake_fd_, buf, sizeof buf) > 0) {
    }
}

InputBuffer::Wait InputBuffer::wait(long timeout_ms) {
    if (ended_ || fd_ < 0) return kTimedOut;
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    const nfds_t count = wake_fd_ >= 0 ? 2 : 1;
    int r = ::poll(fds, count, timeout_ms < 0 ? -1 : static_cast<int>(timeout_ms));
    if (r < 0) return errno == EINTR ? kWoken : kTimedOut;
    if (r == 0) return kTimedOut;
    bool woken = false;
    if (count == 2 && (fds[1].revents & POLLIN)) {
        drain_wake();
        woken = true;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) read_once();
    if (fds[0].revents & POLLNVAL) ended_ = true;
    return woken ? kWoken : kInput;
}

bool InputBuffer::poll_now() {
    if (ended_ || fd_ < 0) return false;
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    const nfds_t count = wake_fd_ >= 0 ? 2 : 1;
    bool woken = false;
    if (::poll(fds, count, 0) > 0) {
        if (count == 2 && (fds[1].revents & POLLIN)) {
            drain_wake();
            woken = true;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) read_once();
        if (fds[0].revents & POLLNVAL) ended_ = true;
    }
    return woken;
}

}  // namespace platform
