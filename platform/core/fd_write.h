// Writing a whole byte string to a file descriptor. Async-signal-safe, so the signal
// handlers that hand the terminal back use it too.
#ifndef PLATFORM_FD_WRITE_H
#define PLATFORM_FD_WRITE_H

#include <cstddef>

namespace platform {

// Writes all of data to fd, retrying after interruptions and waiting while a non-blocking
// descriptor is full; gives up quietly on any other error (the reader is gone).
void write_all(int fd, const char *data, std::size_t len);

}  // namespace platform

#endif
