// Where the shell's prompt goes after a program: below the rows that show output, and
// below the cursor's line.
#include "core/prompt_row.h"

#include <gtest/gtest.h>

#include <string>

using platform::ScreenBuffer;

namespace {

// Goes through the buffer's processed write, so "\n" moves the cursor and may scroll.
void write(ScreenBuffer &b, const std::string &s) { b.write(s.data(), s.size()); }

// Each case uses a fresh 5x4 buffer. Starting on row 3, "abc\n" scrolls, so the text moves up to
// row 2 and the answer is 3. "abcde" on row 0 fills all five columns and leaves a wrap pending
// with the cursor still on row 0, which counts as inside the line, so the answer is 1.
TEST(PromptRow, IsBelowTheOutputAndTheCursorsLine) {
    struct Case {
        int start_row;
        const char *text;
        int row;
        const char *what;
    } cases[] = {
        {1, "", 1, "nothing written: the cursor's row"},
        {1, "abc", 2, "inside a line: the next row"},
        {1, "abc\n", 2, "after a line end: the cursor's row"},
        {1, "abc\n\n", 3, "blank lines count"},
        {3, "abc", 4, "on the last row: one past it"},
        {3, "abc\n", 3, "scrolled: the written row moved up"},
        {0, "abcde", 1, "a pending wrap is inside the line"},
    };
    for (const Case &c : cases) {
        ScreenBuffer b(5, 4);
        b.set_cursor(0, c.start_row);
        write(b, c.text);
        EXPECT_EQ(platform::row_below_output(b), c.row) << c.what;
    }
    // Output on row 0 keeps the answer at 1 even though the cursor moved back to the origin: the
    // lowest written row counts, not only the cursor.
    ScreenBuffer b(5, 4);
    write(b, "top");
    b.set_cursor(0, 0);
    EXPECT_EQ(platform::row_below_output(b), 1) << "the cursor moved back up: still below the text";
}

// Only cells that differ from a blank on black count as output. An attribute fill of 0x1F marks
// every row, giving 4. A blank written with 0x0E changes only the foreground, so it is unseen and
// the answer stays at the cursor's row 0. A blank on blue at row 2 gives 3.
TEST(PromptRow, OnlyVisibleOutputPushesItDown) {
    struct Case {
        const char *what;
        void (*act)(ScreenBuffer &);
        int row;
    } cases[] = {
        {"a cleared screen with a line on top",
         [](ScreenBuffer &b) { b.fill_character(' ', 20, 0, 0); b.set_cursor(0, 0); b.write("hi", 2); }, 1},
        {"a cleared screen in colour",
         [](ScreenBuffer &b) { b.fill_attribute(0x1F, 20, 0, 0); b.set_cursor(0, 0); }, 4},
        {"text at the bottom, cursor back on top",
         [](ScreenBuffer &b) { b.set_cursor(1, 3); b.write("x", 1); b.set_cursor(0, 0); }, 4},
        {"blank on black at the bottom",
         [](ScreenBuffer &b) { b.set_attribute(0x0E); b.set_cursor(1, 3); b.write(" ", 1); b.set_cursor(0, 0); }, 0},
        {"a blank on blue is seen",
         [](ScreenBuffer &b) { b.set_attribute(0x10); b.set_cursor(1, 2); b.write(" ", 1); b.set_cursor(0, 0); }, 3},
    };
    for (const Case &c : cases) {
        ScreenBuffer b(5, 4);  // blank on black everywhere
        c.act(b);
        EXPECT_EQ(platform::row_below_output(b), c.row) << c.what;
    }
    // The predicate reports which cells were never written. Here it treats rows 1 to 3 as never
    // written, so their '#' fill is ignored. Row 0's output and the cursor's row both give 1.
    ScreenBuffer b(5, 4);
    b.fill_character('#', 20, 0, 0);
    b.set_cursor(0, 1);
    EXPECT_EQ(platform::row_below_output(b, [](int, int y) { return y > 0; }), 1)
        << "cells never written do not count";
}

}  // namespace
