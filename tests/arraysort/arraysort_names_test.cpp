// arraysort over pipes with a file name outside ASCII: the name the program holds is code
// page 437, and the file on disk carries it in the user's locale.
#include <dirent.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "private_locales.h"
#include "run_program.h"

namespace {

std::vector<std::string> names_in(const std::string &dir) {
    std::vector<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

TEST(ArraySortNames, TheFileIsNamedInTheUsersLocale) {
    struct Case {
        std::string locale;
        std::string typed;    // the name as it comes in
        std::string on_disk;
    } cases[] = {
        {"C.UTF-8", "m\xC3\xBCll.txt", "m\xC3\xBCll.txt"},  // müll.txt as UTF-8
        {"C", "m\xC3\xBCll.txt", "m\xC3\xBCll.txt"},        // the C locale is UTF-8
        {"de_DE.ISO-8859-1", "m\xFCll.txt", "m\xFCll.txt"},   // Latin-1 in, Latin-1 on disk
    };
    const testsupport::PrivateLocales &locales = testsupport::PrivateLocales::get();
    for (const Case &c : cases) {
        testsupport::TempDir dir;
        testsupport::RunOptions o;
        // FILENAME, then WRITE and READ the same file.
        o.input = "4c" + c.typed + "\nx1x2x0";
        o.cwd = dir.path();
        if (c.locale.find('_') != std::string::npos) {
            ASSERT_TRUE(locales.has(c.locale)) << "localedef could not build " << c.locale;
            o.env = locales.env(c.locale);
        } else {
            o.env = {{"LC_ALL", c.locale}};
        }
        auto r = testsupport::run_program(testsupport::program_path("arraysort"), o);
        EXPECT_EQ(r.status, 0) << c.locale;
        EXPECT_EQ(r.out.find("ERROR!"), std::string::npos) << c.locale << "\n" << r.out;
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{c.on_disk}) << c.locale;
    }
}

}  // namespace
