// Eight-bit locales built with localedef into a private directory, for tests that run a
// program in a legacy codeset: set LOCPATH to path() and LC_ALL to the locale's name.
#ifndef TESTS_SUPPORT_PRIVATE_LOCALES_H
#define TESTS_SUPPORT_PRIVATE_LOCALES_H

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The locales, made once per test process: de_DE.ISO-8859-1, de_DE.CP1252, ru_RU.KOI8-R.
class PrivateLocales {
public:
    static const PrivateLocales &get();

    const std::string &path() const { return path_; }
    // False when this machine could not build the locale (no localedef, no sources).
    bool has(const std::string &name) const;
    // The environment that selects the locale: LC_ALL and LOCPATH (and the leak checker's
    // options, which know of the C library's own leak with LOCPATH).
    std::vector<std::pair<std::string, std::string>> env(const std::string &name) const;

private:
    PrivateLocales();
    std::string path_;
    std::string lsan_options_;
    std::vector<std::string> built_;
};

}  // namespace testsupport

#endif
