// Start-up of a program of the suite: routes standard output through the console (or
// translates it for a pipe) and takes over the terminal. Runs once; later calls do nothing.
#ifndef PLATFORM_START_H
#define PLATFORM_START_H

#include "platform/console_api.h"

extern "C" PLATFORM_API void platform_start(void);

#endif
