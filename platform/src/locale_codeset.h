// The codeset of the user's locale, for everything in the platform that turns the suite's
// code page 437 into text of this system or back.
#ifndef PLATFORM_LOCALE_CODESET_H
#define PLATFORM_LOCALE_CODESET_H

#include "core/codeset.h"

namespace platform {

// The codeset of the user's LC_CTYPE (as LC_ALL, LC_CTYPE and LANG set it). The C and POSIX
// locales, and no locale at all, count as UTF-8. The program's own locale is neither read
// nor changed. A locale that is named but not installed is judged by its name's codeset.
// The reference stays valid for the whole run.
const Codeset &user_codeset();

inline bool user_locale_is_utf8() { return user_codeset().utf8; }

}  // namespace platform

#endif
