// Private locales: localedef writes each one into a temporary directory kept for the run.
#include "private_locales.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "run_program.h"

namespace testsupport {

namespace {

bool exists(const std::string &path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

PrivateLocales::PrivateLocales() {
    static TempDir dir;  // removed when the test process ends
    path_ = dir.path();
    // With LOCPATH set, the C library's newlocale keeps a copy of the path it never frees
    // (made by argz_add_sep, which a stack names with or without its leading underscores):
    // the leak checker of a sanitizer build is told so.
    const std::string suppressions = path_ + "/leaks.supp";
    dir.write("leaks.supp", "leak:argz_add_sep\n");
    const char *options = std::getenv("LSAN_OPTIONS");
    lsan_options_ = (options && *options ? std::string(options) + ":" : "") +
                    "suppressions=" + suppressions;
    const struct {
        const char *name, *source, *charmap;
    } wanted[] = {
        {"de_DE.ISO-8859-1", "de_DE", "ISO-8859-1"},
        {"de_DE.CP1252", "de_DE", "CP1252"},
        {"ru_RU.KOI8-R", "ru_RU", "KOI8-R"},
    };
    for (const auto &w : wanted) {
        RunOptions o;
        o.args = {"-c", "exec localedef -i \"$1\" -f \"$2\" \"$3\" 2>&1", "sh", w.source, w.charmap,
                  path_ + "/" + w.name};
        o.timeout_seconds = 60;
        run_program("/bin/sh", o);
        // localedef may end with 1 over mere warnings: the locale's files tell.
        if (exists(path_ + "/" + w.name + "/LC_CTYPE")) built_.push_back(w.name);
    }
}

const PrivateLocales &PrivateLocales::get() {
    static const PrivateLocales locales;
    return locales;
}

bool PrivateLocales::has(const std::string &name) const {
    return std::find(built_.begin(), built_.end(), name) != built_.end();
}

std::vector<std::pair<std::string, std::string>> PrivateLocales::env(const std::string &name) const {
    return {{"LC_ALL", name}, {"LOCPATH", path_}, {"LSAN_OPTIONS", lsan_options_}};
}

}  // namespace testsupport
