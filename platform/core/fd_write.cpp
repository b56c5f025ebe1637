// Whole writes to a file descriptor, using only async-signal-safe calls.
#include "core/fd_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

void write_all(int fd, const char *data, std::size_t len) {
    while (len > 0) {
        ssize_t n = ::write(fd, data, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd w{fd, POLLOUT, 0};
                ::poll(&w, 1, 100);
                continue;
            }
            return;
        }
        data += n;
        len -= static_cast<std::size_t>(n);
    }
}

}  // namespace platform
