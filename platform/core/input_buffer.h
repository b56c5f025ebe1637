// The one buffer of standard input: the bytes read from one file descriptor, each with the
// time it arrived, taken from the front by whichever read comes next (a key or a line), so
// nothing typed ahead is lost or reordered between them.
#ifndef PLATFORM_INPUT_BUFFER_H
#define PLATFORM_INPUT_BUFFER_H

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class InputBuffer {
public:
    // Bytes come from fd (-1: only through feed); wake_fd (or -1) becomes readable when a
    // signal handler recorded something the reader must act on.
    explicit InputBuffer(int fd, int wake_fd = -1);

    int fd() const { return fd_; }

    std::size_t size() const { return bytes_.size() - head_; }
    bool empty() const { return size() == 0; }
    // The byte at i (i < size()) and the time it arrived.
    char at(std::size_t i) const { return bytes_[head_ + i]; }
    long arrived(std::size_t i) const { return times_[head_ + i]; }
    // The unread bytes: data()[0 .. size()).
    const char *data() const { return bytes_.data() + head_; }
    // Where the front stands and where the end does, counted in bytes from the start of the
    // input (bytes put back count again).
    std::size_t position() const { return taken_; }
    std::size_t end_position() const { return taken_ + size(); }
    // Drops the first n unread bytes.
    void consume(std::size_t n);
    // Puts bytes back in front of the unread ones, as if they had not been taken.
    void unread_front(const std::string &bytes, long arrived_ms);

    enum Wait { kInput, kWoken, kTimedOut };
    // Waits up to timeout_ms (-1: no limit) for bytes or a wake-up, and takes the bytes
    // that came (one read).
    Wait wait(long timeout_ms);
    // Takes the bytes waiting now without blocking; true when a wake-up was seen.
    bool poll_now();

    // The input has ended (end of file, hang-up, an error): no byte comes after these.
    bool ended() const { return ended_; }

    // Bytes as if read at now_ms (a test's input, or bytes typed ahead).
    void feed(const char *data, std::size_t len, long now_ms);
    void feed(const std::string &bytes, long now_ms) { feed(bytes.data(), bytes.size(), now_ms); }
    // No more bytes come (as at the end of a pipe).
    void end() { ended_ = true; }
    // Forgets every unread byte and the end: the descriptor may stand for a new input now.
    void reset();

private:
    void read_once();
    void drain_wake();

    int fd_;
    int wake_fd_;
    bool ended_ = false;
    std::string bytes_;
    std::vector<long> times_;  // the arrival of each byte in bytes_
    std::size_t head_ = 0;     // bytes before it are taken
    std::size_t taken_ = 0;    // bytes taken since the start of the input
};

}  // namespace platform

#endif
