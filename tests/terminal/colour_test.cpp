// Colours as the terminal can show them: by what its terminfo entry lists (none for vt100,
// vt220 and xterm-mono), and a black background that is always the terminal's own.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "pty_harness.h"
#include "run_program.h"

using pty::PtySession;
using testsupport::program_path;

namespace {

// True when the bytes set a foreground or background colour (SGR 30-49, 90-107).
bool sets_colours(const std::string &out) {
    for (std::size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 1)) {
        std::size_t j = i + 2;
        while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) ++j;
        if (j >= out.size() || out[j] != 'm') continue;
        std::size_t at = i + 2;
        while (at < j) {
            std::size_t end = out.find(';', at);
            if (end == std::string::npos || end > j) end = j;
            const int p = end > at ? std::stoi(out.substr(at, end - at)) : 0;
            if ((p >= 30 && p <= 49) || (p >= 90 && p <= 107)) return true;
            at = end + 1;
        }
    }
    return false;
}

TEST(Colours, FollowWhatTheTerminalTypeLists) {
    std::setlocale(LC_ALL, "C.UTF-8");
    struct Case {
        const char *term;
        bool colours;
    } cases[] = {
        {"vt100", false},          {"vt220", false}, {"xterm-mono", false},
        {"xterm-256color", true},  {"xterm", true},  {"a-type-terminfo-does-not-know", true},
    };
    testsupport::TempDir drive;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.term);
        pty::Options o;
        o.cwd = drive.path();
        o.set_env("TERM", c.term);
        PtySession s(program_path("queens"), o);
        ASSERT_TRUE(s.wait_for_text("Calctime=0.000 sec"));
        const pty::Cell corner = s.cell(0, 0);
        EXPECT_EQ(corner.text, "\u2554");
        if (c.colours) {
            EXPECT_EQ(corner.fg, 9) << "the frame in light blue";
        } else {
            EXPECT_TRUE(corner.default_fg && corner.default_bg);
        }
        s.type("e");
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(sets_colours(s.output()), c.colours);
    }
}

}  // namespace
