// A millisecond clock cheap enough to read on every write and every _kbhit: the kernel's
// coarse monotonic clock, read without a system call.
#ifndef PLATFORM_COARSE_CLOCK_H
#define PLATFORM_COARSE_CLOCK_H

#include <time.h>

namespace platform {

inline long coarse_clock_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return static_cast<long>(ts.tv_sec) * 1000L + ts.tv_nsec / 1000000L;
}

}  // namespace platform

#endif
