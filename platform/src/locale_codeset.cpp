// The codeset of the user's locale, asked without touching the program's own locale.
#include "locale_codeset.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace platform {

namespace {

const char *const kLocaleVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

// The codeset's name: the installed locale's own, or else the part of the locale's name
// between the dot and an '@' ("de_DE.ISO-8859-1@euro"); empty when neither says.
std::string codeset_name() {
    locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (loc) {
        std::string name = nl_langinfo_l(CODESET, loc);
        freelocale(loc);
        return name;
    }
    for (const char *var : kLocaleVariables) {
        const char *v = std::getenv(var);
        if (!v || !*v) continue;
        const char *dot = std::strchr(v, '.');
        if (!dot) return {};
        return std::string(dot + 1, std::strcspn(dot + 1, "@"));
    }
    return {};
}

}  // namespace

const Codeset &user_codeset() {
    // Loading a locale costs about as much as opening a file, and a saving queens run opens
    // one per solution; the answer is kept for the settings it was found for. Each one stays
    // for good, so a reference handed out earlier stays valid: the standard streams use
    // theirs until the last flush at exit, after static objects are gone.
    static auto &found = *new std::map<std::string, Codeset>;
    std::string settings;
    for (const char *var : {"LC_ALL", "LC_CTYPE", "LANG", "LOCPATH"}) {
        const char *v = std::getenv(var);
        settings += v ? v : "";
        settings += '\0';  // no value can hold it, so the values never run together
    }
    auto it = found.find(settings);
    if (it == found.end()) it = found.emplace(settings, codeset_named(codeset_name())).first;
    return it->second;
}

}  // namespace platform
