// platform_clock_ms: the millisecond clock the programs time their runs with.
#include <ctime>

#include "platform/runtime.h"

extern "C" long platform_clock_ms(void) {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long>(ts.tv_sec) * 1000L + ts.tv_nsec / 1000000L;
}
