// The scrollback feed's bookkeeping on its own: the lines a row takes when wrapped, the tape
// rows that follow the buffer's scrolls, and how many of the buffer's rows the terminal's
// history holds as rows are pushed or pulled back by a resize.
#include "core/scrollback_feed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screen_buffer.h"

using platform::Cell;
using platform::ScreenBuffer;
using platform::ScrollbackFeed;

namespace {

TEST(ScrollbackFeed, ARowTakesTheLinesOfItsTextWrappedAtTheEdge) {
    struct Case {
        std::string text;
        std::uint16_t trailing_attr;  // of the cells after the text
        int width;
        int lines;
        const char *what;
    } cases[] = {
        {"", 0x07, 30, 1, "a blank row is one line"},
        {std::string(30, 'x'), 0x07, 30, 1, "text as wide as the window"},
        {std::string(31, 'x'), 0x07, 30, 2, "one cell more"},
        {std::string(79, 'x') + "y", 0x07, 30, 3, "a full row"},
        {"short", 0x07, 30, 1, "trailing blanks take no line"},
        {"short", 0x17, 30, 3, "blanks on a blue background are output"},
        {"x", 0x07, 1, 1, "a window one column wide"},
    };
    for (const Case &c : cases) {
        std::vector<Cell> row(80, Cell{' ', c.trailing_attr});
        for (std::size_t i = 0; i < c.text.size(); ++i)
            row[i] = Cell{static_cast<std::uint8_t>(c.text[i]), 0x07};
        EXPECT_EQ(platform::wrapped_lines(row.data(), 80, c.width), c.lines) << c.what;
    }
}

TEST(ScrollbackFeed, TheTapeFollowsTheBuffersScrolls) {
    ScreenBuffer model(10, 3);
    ScrollbackFeed feed;
    feed.start_over(0);
    EXPECT_EQ(feed.catch_up(model), 0u);
    model.write("1\n2\n3\n4\n5", 9);  // two rows scroll off
    EXPECT_EQ(feed.rows_waiting(model), 2u);
    EXPECT_EQ(feed.catch_up(model), 2u);
    EXPECT_EQ(feed.rows_waiting(model), 0u);
    EXPECT_EQ(feed.base(), 2);
    EXPECT_EQ(feed.pushed(), 0) << "nothing sent to the history yet";
    EXPECT_EQ(feed.rows_in_history(3), 0);
}

TEST(ScrollbackFeed, RowsAboveTheTerminalsTopAreInItsHistory) {
    ScrollbackFeed feed;
    feed.start_over(2);  // the buffer's row 2 on the terminal's top row
    EXPECT_EQ(feed.pushed(), 2);
    EXPECT_EQ(feed.rows_in_history(25), 2);
    feed.top_row_pushed();  // a line feed at hand-back
    EXPECT_EQ(feed.rows_in_history(25), 3);
    EXPECT_EQ(feed.rows_in_history(2), 2) << "never more than the buffer's rows";

    feed.resized();
    feed.terminal_moved(1);  // a taller window pulled the row pushed last back
    EXPECT_EQ(feed.rows_in_history(25), 2);
    feed.resized();
    feed.terminal_moved(-3);  // a shorter one pushed three in, the rows that followed
    EXPECT_EQ(feed.rows_in_history(25), 5);
}

}  // namespace
