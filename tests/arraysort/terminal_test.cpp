// arraysort on a terminal: its menu, the file name line echoed and edited at its prompt, and
// a write through the chosen name.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "pty_harness.h"
#include "run_program.h"
#include "screen_checks.h"

using pty::PtySession;
using pty::screen_is;
using pty::wait_cursor;
using testsupport::program_path;
using testsupport::TempDir;

namespace {

using ProgramScreens = pty::ScreenTest;

// Drives the menu through FILENAME and WRITE, then END, typing each key only after the screen
// shows the program is waiting for it.
TEST_F(ProgramScreens, ArraySortFileNameLineIsEchoedAndEdited) {
    TempDir dir;
    pty::Options o;
    // The program runs in a fresh temporary directory, so the file it writes can be read back from
    // there at the end.
    o.cwd = dir.path();
    PtySession s(program_path("arraysort"), o);
    ASSERT_TRUE(s.wait_for_text_at(0, 7, "Select (0) for [END]"));
    EXPECT_TRUE(screen_is(s, {"<<<FILE WRITE, FILE READ, FILE SORT>>>", "", "", "Select (1) for [WRITE]",
                              "Select (2) for [READ]", "Select (3) for [SORT]",
                              "Select (4) for [FILENAME]", "Select (0) for [END]"}));
    // The menu waits for its choice on row 9, two rows below its last option.
    ASSERT_TRUE(wait_cursor(s, 0, 9));
    s.type("4");
    ASSERT_TRUE(s.wait_for_text_at(0, 2, "Select drive (A),(B),(C),(...),(Z)"));
    s.type("7");
    // Of the digit, the arrow and the letter, only the letter shows on the expected screen, as (C)
    // entered.
    s.key(pty::Key::Up);
    s.type("c");
    ASSERT_TRUE(s.wait_for_text_at(0, 6, "Please enter filename [*.*]"));
    ASSERT_TRUE(wait_cursor(s, 3, 7));
    s.type("dat.txy");
    // Backspace removes the y, so the name line reads dat.txt.
    s.key(pty::Key::Backspace);
    s.type("t\r");
    ASSERT_TRUE(s.wait_for_text_at(0, 8, ">>Ready"));
    EXPECT_TRUE(screen_is(s, {"<<<FUNCTION FILENAME>>>", "", "Select drive (A),(B),(C),(...),(Z)", "",
                              "(C) entered", "", "Please enter filename [*.*]", "C:\\dat.txt", ">>Ready",
                              "", "Press any key to continue . . ."}));
    s.type("p");
    ASSERT_TRUE(s.wait_for_text_at(0, 0, "<<<FILE WRITE, FILE READ, FILE SORT>>>"));
    s.type("1");
    ASSERT_TRUE(s.wait_for_text("Press any key to continue . . ."));
    EXPECT_TRUE(screen_is(s, {"<<<FUNCTION WRITE>>>", "", "Write data in array", ">>Ready",
                              "Write data in file", ">>Ready", "", "Press any key to continue . . ."}));
    // p dismisses the write pause and 0 chooses END, whose own pause stands on row 9.
    s.type("p0");
    ASSERT_TRUE(s.wait_for_text_at(0, 9, "Press any key to continue . . ."));
    s.type("p");
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
    // The file is read from the working directory under its bare name, without the drive shown,
    // and its last byte is a comma.
    EXPECT_EQ(dir.read("dat.txt").back(), ',');
}

}  // namespace
