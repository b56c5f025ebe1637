// The bytes behind the keys, for a tool that shows what a terminal sends.
#ifndef PLATFORM_KEY_BYTES_H
#define PLATFORM_KEY_BYTES_H

#include <cstddef>

#include "platform/api.h"

// Copies the bytes the terminal sent since the last call into out (at most size; the rest
// is dropped) and returns how many. 0 when keys do not come from a terminal.
extern "C" PLATFORM_API std::size_t platform_take_key_bytes(char *out, std::size_t size);

#endif
