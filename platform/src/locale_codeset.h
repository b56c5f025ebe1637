// Whether the user's locale speaks UTF-8, for everything in the platform that turns the
// suite's code page 437 into text of this system or back.
#ifndef PLATFORM_LOCALE_CODESET_H
#define PLATFORM_LOCALE_CODESET_H

namespace platform {

// True when the codeset of the user's LC_CTYPE (as LC_ALL, LC_CTYPE and LANG set it) is
// UTF-8. The program's own locale is neither read nor changed. A locale that is named but
// not installed is judged by its name.
bool user_locale_is_utf8();

}  // namespace platform

#endif
