// The codeset of the user's locale, asked without touching the program's own locale.
#include "locale_codeset.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

bool names_utf8(const char *name) {
    return name && (strcasestr(name, "UTF-8") != nullptr || strcasestr(name, "UTF8") != nullptr);
}

const char *const kLocaleVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

bool codeset_is_utf8() {
    locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (loc) {
        bool utf8 = names_utf8(nl_langinfo_l(CODESET, loc));
        freelocale(loc);
        return utf8;
    }
    // A locale that is named but not installed: its name still says what the user has.
    for (const char *var : kLocaleVariables) {
        const char *v = std::getenv(var);
        if (v && *v) return names_utf8(v);
    }
    return false;
}

}  // namespace

bool user_locale_is_utf8() {
    // Loading a locale costs about as much as opening a file, and a saving queens run opens
    // one per solution; the answer is kept for the settings it was found for.
    static bool known = false;
    static bool answer = false;
    static std::string found_for;
    std::string settings;
    for (const char *var : kLocaleVariables) {
        const char *v = std::getenv(var);
        settings += v ? v : "";
        settings += '\0';  // no value can hold it, so the three never run together
    }
    if (!known || settings != found_for) {
        answer = codeset_is_utf8();
        found_for = settings;
        known = true;
    }
    return answer;
}

}  // namespace platform
