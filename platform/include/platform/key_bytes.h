// The bytes behind a key, for a tool that shows what a terminal sends.
#ifndef PLATFORM_KEY_BYTES_H
#define PLATFORM_KEY_BYTES_H

#include <cstddef>

#include "platform/api.h"

// Copies the bytes the terminal sent for the key _getch took last (both codes of a two-code
// key come from the same bytes) into out, at most size, and returns how many: that key's
// own bytes, not the terminal's answers nor other keys around it. 0 when keys do not come
// from a terminal.
extern "C" PLATFORM_API std::size_t platform_take_key_bytes(char *out, std::size_t size);

#endif
