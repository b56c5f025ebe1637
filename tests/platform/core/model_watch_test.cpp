// The model watch on its own: which cells still show the terminal's own text as the program
// writes and scrolls, and the rows that left the buffer kept as they left, the oldest let go.
#include "core/model_watch.h"

#include <gtest/gtest.h>

#include <string>

#include "core/screen_buffer.h"

using platform::ModelWatch;
using platform::ScreenBuffer;

namespace {

// Builds a string from the character codes of `n` cells, one char per cell and ignoring
// attributes, so a row the watch kept can be compared with literal text.
std::string text_of(const platform::Cell *cells, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(cells[i].ch);
    return s;
}

// Sends the whole string to the buffer's processed write, so control codes such as '\n' act on the
// cursor rather than being stored.
void print(ScreenBuffer &b, const std::string &s) { b.write(s.data(), s.size()); }

// After `start_over` every cell counts as never written. Writing "ab" at the origin clears the
// marks of (0,0) and (1,0) only. `unwritten_row(y)` gives one flag per cell, zero where the
// program wrote and nonzero where it did not.
TEST(ModelWatch, CellsShowTheTerminalsTextUntilTheProgramWritesThere) {
    ScreenBuffer b(10, 3);
    ModelWatch w;
    w.attach(b);
    w.start_over();
    EXPECT_TRUE(w.never_written(0, 0));
    print(b, "ab");
    EXPECT_FALSE(w.never_written(0, 0));
    EXPECT_FALSE(w.never_written(1, 0));
    EXPECT_TRUE(w.never_written(2, 0));
    EXPECT_TRUE(w.never_written(0, 1));
    ASSERT_NE(w.unwritten_row(0), nullptr);
    EXPECT_EQ(w.unwritten_row(0)[1], 0);
    EXPECT_NE(w.unwritten_row(0)[2], 0);

    b.set_cursor(0, 0);
    print(b, std::string(30, 'x'));  // every cell written: the buffer scrolled once too
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_FALSE(w.never_written(x, y)) << x << "," << y;
    // Row 1 gives a null pointer rather than an all-zero row once none of its cells is unwritten.
    EXPECT_EQ(w.unwritten_row(1), nullptr) << "nothing of the terminal's text is left";
}

// Left rows are numbered by scroll, starting at 0, so the first scroll's row is `left_row(0)`.
TEST(ModelWatch, AScrollMovesTheMarksWithTheRowsAndKeepsTheRowThatLeft) {
    ScreenBuffer b(10, 3);
    ModelWatch w;
    w.attach(b);
    w.start_over();
    print(b, "top");
    b.set_cursor(0, 2);
    print(b, "\n");  // one scroll: the row "top" leaves
    ASSERT_EQ(b.scroll_count(), 1u);
    ASSERT_NE(w.left_row(0), nullptr);
    EXPECT_EQ(text_of(w.left_row(0), 3), "top");
    // Only "top" (cells 0 to 2) was written, so index 0 is zero and index 3 still holds the
    // terminal's mark.
    const std::uint8_t *left = w.left_unwritten(0);
    ASSERT_NE(left, nullptr) << "the row left with some of the terminal's text";
    EXPECT_EQ(left[0], 0);
    EXPECT_NE(left[3], 0);
    EXPECT_TRUE(w.never_written(4, 0)) << "the row that moved up kept its marks";
    EXPECT_FALSE(w.never_written(0, 2)) << "the row that came in is the program's";
    EXPECT_EQ(w.left_row(1), nullptr) << "no row left with that number yet";
}

// With the cursor on the bottom row, each print puts a digit there and its line feed scrolls once.
// Scroll k therefore carries the digit printed on print k-1, and scroll 0 carries the blank top
// row. With kRowsKept+2 scrolls, scrolls 0 and 1 are let go and 2 through total-1 remain.
TEST(ModelWatch, OnlyTheLastRowsThatLeftAreKept) {
    ScreenBuffer b(4, 2);
    ModelWatch w;
    w.attach(b);
    b.set_cursor(0, 1);
    const unsigned total = ModelWatch::kRowsKept + 2;
    for (unsigned i = 0; i < total; ++i) print(b, std::to_string(i % 10) + "\n");
    ASSERT_EQ(b.scroll_count(), total);
    EXPECT_EQ(w.left_row(0), nullptr);
    EXPECT_EQ(w.left_row(1), nullptr);
    ASSERT_NE(w.left_row(2), nullptr);
    ASSERT_NE(w.left_row(total - 1), nullptr);
    EXPECT_EQ(w.left_row(total - 1)[0].ch, static_cast<std::uint8_t>('0' + (total - 2) % 10))
        << "the row that left last: the one printed before the last line feed";
}

// After `detach` the watch hears no writes, so the marks `start_over` set stay as they were.
TEST(ModelWatch, ADetachedWatchSeesNothingMore) {
    ScreenBuffer b(10, 3);
    ModelWatch w;
    w.attach(b);
    w.start_over();
    w.detach();
    print(b, "ab");
    EXPECT_TRUE(w.never_written(0, 0));
}

}  // namespace
