// The user's character set: whether text coming in and going out is UTF-8.
#ifndef PLATFORM_LOCALE_CODESET_H
#define PLATFORM_LOCALE_CODESET_H

namespace platform {

// True when the user's LC_CTYPE locale has the UTF-8 codeset. Asked afresh on each call,
// without changing the program's own locale.
bool locale_is_utf8();

}  // namespace platform

#endif
