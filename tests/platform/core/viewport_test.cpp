// The viewport on its own: which part of the buffer a smaller window shows as the cursor
// moves, the words of the size notice, and how long the notice stays.
#include "core/viewport.h"

#include <gtest/gtest.h>

#include <string>

#include "core/screen_buffer.h"

using platform::ScreenBuffer;
using platform::Viewport;

namespace {

// Answers false for every cell, so no cell counts as showing the terminal's own text and every
// written cell counts as output.
const auto kAllWritten = [](int, int) { return false; };

// The steps run in order on one viewport, so each expects what the previous step left; the window
// moves only as far as keeps the cursor in view: cursor row 20 in 8 rows gives top 13 (20 - 8 +
// 1), and column 79 in 30 columns gives left 50 (79 - 30 + 1).
TEST(Viewport, FollowsTheCursorAsLittleAsItCan) {
    struct Step {
        int x, y;        // the cursor
        int top, left;   // what the 30x8 window shows then
        bool moved;
        const char *what;
    } steps[] = {
        {0, 0, 0, 0, false, "the top-left corner at first"},
        {5, 7, 0, 0, false, "the last row of the window: no move"},
        {5, 8, 1, 0, true, "one row below: one row down"},
        {5, 20, 13, 0, true, "far down: the cursor on the last row"},
        {5, 15, 13, 0, false, "back up within the window: no move"},
        {5, 2, 2, 0, true, "above the window: the cursor on the top row"},
        {29, 2, 2, 0, false, "the last column shown"},
        {30, 2, 2, 1, true, "one column past it"},
        {79, 24, 17, 50, true, "the bottom-right corner"},
        {3, 24, 17, 0, true, "back to the start of a line: from its start again"},
    };
    ScreenBuffer model(80, 25);
    Viewport v;
    for (const Step &s : steps) {
        model.set_cursor(s.x, s.y);
        // follow answers whether top or left changed.
        EXPECT_EQ(v.follow(model, 30, 8), s.moved) << s.what;
        EXPECT_EQ(v.top(), s.top) << s.what;
        EXPECT_EQ(v.left(), s.left) << s.what;
        EXPECT_EQ(v.rows(), 8) << s.what;
        EXPECT_EQ(v.cols(), 30) << s.what;
    }
}

TEST(Viewport, ALargerWindowShowsAllOfTheBuffer) {
    ScreenBuffer model(80, 25);
    model.set_cursor(79, 24);
    Viewport v;
    v.follow(model, 120, 40);
    EXPECT_EQ(v.top(), 0);
    EXPECT_EQ(v.left(), 0);
    // Rows and cols are capped at the buffer's 25 x 80, not the window's 40 x 120.
    EXPECT_EQ(v.rows(), 25);
    EXPECT_EQ(v.cols(), 80);
}

TEST(Viewport, TheLastFrameFollowsTheRowBelowTheOutput) {
    ScreenBuffer model(80, 25);
    model.set_cursor(40, 2);
    Viewport v;
    // The 21 passed here outweighs the cursor on row 2: top becomes 21 - 8.
    v.follow(model, 30, 8, 21);
    EXPECT_EQ(v.top(), 13) << "row 20, the last of the output, on the window's last row";
    EXPECT_EQ(v.left(), 0);
}

TEST(Viewport, TheNoticeTakesTheLongestWordsThatFit) {
    ScreenBuffer model(80, 25);
    Viewport v;
    v.follow(model, 30, 8);
    struct Case {
        int cols;
        std::string text;
    } cases[] = {
        {60, " Needs a window of 80 x 25, this one is 60 x 8 "},
        {40, " Needs 80 x 25, window is 40 x 8 "},
        {20, " 80x25 > 20x8 "},
        {10, "80x25>10x8"},
        {6, "80x25>"},
    };
    // Each width takes the longest form that fits: "80x25>10x8" is exactly 10 characters, and at 6
    // columns only its first six remain.
    for (const Case &c : cases) EXPECT_EQ(v.notice_text(c.cols, 8), c.text) << c.cols;
}

TEST(Viewport, TheNoticeShowsWhileOutputIsOutOfViewForAWhileOrUntilAKey) {
    ScreenBuffer model(80, 25);
    Viewport v;
    v.follow(model, 30, 8);
    EXPECT_FALSE(v.update_notice(model, 0, 0, kAllWritten)) << "nothing written, nothing hidden";
    EXPECT_EQ(v.notice_due_in_ms(0), -1);

    model.set_cursor(50, 0);
    model.write("x", 1);  // right of the window
    model.set_cursor(0, 0);
    v.follow(model, 30, 8);
    // The x at column 50 lies right of the 30-column window at left 0, so written output is hidden
    // and the notice shows from 1000.
    EXPECT_TRUE(v.update_notice(model, 0, 1000, kAllWritten));
    EXPECT_EQ(v.notice_due_in_ms(1000), Viewport::kNoticeMs);
    // It stays through 1000 + kNoticeMs - 1 and is gone at exactly 1000 + kNoticeMs.
    EXPECT_TRUE(v.update_notice(model, 0, 1000 + Viewport::kNoticeMs - 1, kAllWritten));
    EXPECT_FALSE(v.update_notice(model, 0, 1000 + Viewport::kNoticeMs, kAllWritten)) << "it goes";

    v.resized();  // a new size tells again
    EXPECT_TRUE(v.update_notice(model, 0, 9000, kAllWritten));
    v.key_arrived();
    EXPECT_EQ(v.notice_due_in_ms(9000), 0) << "a key takes it down with the next frame";
    EXPECT_FALSE(v.update_notice(model, 0, 9000, kAllWritten));

    EXPECT_FALSE(v.update_notice(model, 0, 20000, [](int x, int y) { return x == 50 && y == 0; }))
        << "cells showing the terminal's own text are not output";
}

TEST(Viewport, RowsTheTerminalsHistoryHoldsAreNotOutOfView) {
    ScreenBuffer model(80, 25);
    model.write("above", 5);
    model.set_cursor(0, 24);
    Viewport v;
    v.follow(model, 80, 8);
    // Cursor row 24 puts the 8-row window's top at 17, so "above" on row 0 is out of view; after
    // resized reopens the notice, passing 17 as the second argument stops that row from counting.
    EXPECT_TRUE(v.update_notice(model, 0, 0, kAllWritten));
    v.resized();
    EXPECT_FALSE(v.update_notice(model, 17, 0, kAllWritten)) << "row 0 is in the history";
}

}  // namespace
