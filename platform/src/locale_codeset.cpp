// The codeset of the user's locale, read from the environment as setlocale would.
#include "locale_codeset.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace platform {

namespace {

bool names_utf8(const char *name) {
    return name && (strcasestr(name, "UTF-8") != nullptr || strcasestr(name, "UTF8") != nullptr);
}

}  // namespace

bool locale_is_utf8() {
    locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (loc) {
        bool utf8 = names_utf8(nl_langinfo_l(CODESET, loc));
        freelocale(loc);
        return utf8;
    }
    // A locale that is named but not installed: its name still says what the user has.
    for (const char *var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *v = std::getenv(var);
        if (v && *v) return names_utf8(v);
    }
    return false;
}

}  // namespace platform
