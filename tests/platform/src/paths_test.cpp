// File names as the programs hold them, code page 437, against the names the system opens:
// UTF-8 in a UTF-8 locale (the C locale among them), the codeset's bytes in any other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/runtime.h"

namespace {

// Sets LC_ALL for one test and puts the previous value back.
class LocaleSetting {
public:
    explicit LocaleSetting(const char *value) {
        const char *old = std::getenv("LC_ALL");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("LC_ALL", value, 1);
    }
    ~LocaleSetting() {
        if (had_) setenv("LC_ALL", old_.c_str(), 1);
        else unsetenv("LC_ALL");
    }
    LocaleSetting(const LocaleSetting &) = delete;
    LocaleSetting &operator=(const LocaleSetting &) = delete;

private:
    bool had_ = false;
    std::string old_;
};

TEST(PathNames, Cp437BecomesTheLocalesCodeset) {
    // A drive directory is a name of this system already and never converted.
    const std::string drive_dir = "/tmp/d\x81r";
    setenv("SUITE_DRIVE_D", drive_dir.c_str(), 1);
    struct Case {
        const char *locale;
        const char *dos;
        std::string native;
    } cases[] = {
        {"C.UTF-8", "C:\\m\x81ll.txt", "./m\xC3\xBCll.txt"},           // ü
        {"C", "C:\\m\x81ll.txt", "./m\xC3\xBCll.txt"},                 // the C locale is UTF-8
        {"POSIX", "C:\\m\x81ll.txt", "./m\xC3\xBCll.txt"},
        {"C.UTF-8", "C:\\\xCD\x01\\a.txt", "./\xE2\x95\x90\xE2\x98\xBA/a.txt"},  // ═ and ☺
        {"C.UTF-8", "D:\\\x84", drive_dir + "/\xC3\xA4"},                // ä
        {"C.UTF-8", "plain\\name.txt", "plain/name.txt"},
        // Named but not installed: the name's codeset still counts.
        {"xx_XX.UTF-8", "C:\\\x81", "./\xC3\xBC"},
        {"xx_XX", "C:\\\x81", "./\xC3\xBC"},                            // no codeset named
        {"xx_XX.ISO-8859-1", "C:\\m\x81ll.txt", "./m\xFCll.txt"},
        {"xx_XX.ISO-8859-1", "D:\\\x84", drive_dir + "/\xE4"},
        {"xx_XX.ISO-8859-1", "C:\\\xCD\x15", "./?\xA7"},                // ═ lacking, §
        {"xx_XX.KOI8-R", "C:\\\xCD\x84", "./\xA0?"},                    // ═, ä lacking
    };
    for (const Case &c : cases) {
        LocaleSetting locale(c.locale);
        char out[512];
        EXPECT_EQ(platform_map_path(c.dos, out, sizeof out), 1) << c.locale << " " << c.dos;
        EXPECT_EQ(std::string(out), c.native) << c.locale << " " << c.dos;
    }
    unsetenv("SUITE_DRIVE_D");

    // "./" and one code fit in four bytes, but not as the two bytes of its UTF-8 form.
    char small[4];
    LocaleSetting utf8("C.UTF-8");
    EXPECT_EQ(platform_map_path("C:\\\x81", small, sizeof small), 0);
    EXPECT_STREQ(small, "");
}

}  // namespace
