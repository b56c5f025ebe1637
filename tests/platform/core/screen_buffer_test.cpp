// The screen buffer model: processed output, the cursor rules, fills, scrolls and blocks.
#include "core/model_watch.h"
#include "core/screen_buffer.h"

#include <gtest/gtest.h>

#include <string>

using platform::Cell;
using platform::Rect;
using platform::ScreenBuffer;

namespace {

// Builds a string from the character codes of row `y`, one char per column.
std::string row_text(const ScreenBuffer &b, int y) {
    std::string s;
    for (int x = 0; x < b.cols(); ++x) s += static_cast<char>(b.at(x, y).ch);
    return s;
}

void write(ScreenBuffer &b, const std::string &s) { b.write(s.data(), s.size()); }

// The attribute applies to cells written after `set_attribute`. Codes 0x01 and 0xCD print as
// glyphs, not controls. The cursor ends at column 4, and cell 4 keeps the default attribute.
TEST(ScreenBuffer, PrintableCodesTakeTheCurrentAttributeAndAdvance) {
    ScreenBuffer b(10, 3);
    b.set_attribute(0x1E);
    write(b, "ab\x01\xCD");
    EXPECT_EQ(row_text(b, 0), "ab\x01\xCD      ");
    EXPECT_EQ(b.at(3, 0).attr, 0x1E);
    EXPECT_EQ(b.at(4, 0).attr, platform::kDefaultAttribute);
    EXPECT_EQ(b.cursor_x(), 4);
}

// On a 4x2 buffer, writing (3,1) leaves the cursor there with a wrap pending. The next printable
// code wraps, scrolls once, lands 'y' at (0,1) and moves the cursor to column 1.
TEST(ScreenBuffer, WritingTheBottomRightCellDoesNotScrollUntilTheNextCode) {
    ScreenBuffer b(4, 2);
    b.set_cursor(3, 1);
    write(b, "z");
    EXPECT_EQ(b.scroll_count(), 0u);
    EXPECT_TRUE(b.wrap_pending());
    EXPECT_EQ(b.cursor_x(), 3);
    EXPECT_EQ(b.cursor_y(), 1);
    write(b, "y");
    EXPECT_EQ(b.scroll_count(), 1u);
    EXPECT_EQ(row_text(b, 0), "   z");
    EXPECT_EQ(row_text(b, 1), "y   ");
    EXPECT_EQ(b.cursor_x(), 1);
}

// "abcd" on four columns leaves a wrap pending. "\r" drops it, so 'X' overwrites column 0 of row 0
// and row 1 stays untouched. After the second "abcd", `set_cursor` drops the pending wrap too, so
// row 1 stays blank.
TEST(ScreenBuffer, PendingWrapEndsWithCarriageReturnOrCursorMove) {
    ScreenBuffer b(4, 3);
    write(b, "abcd\rX");
    EXPECT_EQ(row_text(b, 0), "Xbcd");
    write(b, "\rabcd");
    ASSERT_TRUE(b.set_cursor(0, 2));
    write(b, "Q");
    EXPECT_EQ(row_text(b, 1), "    ");
    EXPECT_EQ(row_text(b, 2), "Q   ");
}

// On a 5x2 buffer only the second line feed happens on the last row, so it scrolls exactly once.
// The row that comes in is blank with the default attribute.
TEST(ScreenBuffer, LineFeedOnTheLastRowScrolls) {
    ScreenBuffer b(5, 2);
    write(b, "one\ntwo\nsix");
    EXPECT_EQ(row_text(b, 0), "two  ");
    EXPECT_EQ(row_text(b, 1), "six  ");
    EXPECT_EQ(b.scroll_count(), 1u);
    EXPECT_EQ(b.at(0, 1).attr, platform::kDefaultAttribute);
}

// Backspace stops at column 0. Tabs stop every 8 columns: "a\tb" goes from column 1 to 8, puts 'b'
// there and leaves the cursor at 9. Four tabs reach 8, then 16, then stay at 19, the last column.
// "ab\ncd" leaves the cursor at (2,1), so a line feed also returns to column 0. The string literal
// is split after "\x07" so that 'b' is not read as another hex digit.
TEST(ScreenBuffer, ControlCodes) {
    struct Case {
        const char *text;
        int x, y;
        const char *row0;
    } cases[] = {
        {"ab\b", 1, 0, "ab                  "},
        {"\b\b", 0, 0, "                    "},
        {"ab\bX", 2, 0, "aX                  "},
        {"a\tb", 9, 0, "a       b           "},
        {"\t\t\t\t", 19, 0, "                    "},
        {"abc\rZ", 1, 0, "Zbc                 "},
        {"ab\ncd", 2, 1, "ab                  "},
        {"a\x07" "b", 2, 0, "ab                  "},
    };
    for (const Case &c : cases) {
        ScreenBuffer b(20, 3);
        write(b, c.text);
        EXPECT_EQ(b.cursor_x(), c.x) << c.text;
        EXPECT_EQ(b.cursor_y(), c.y) << c.text;
        EXPECT_EQ(row_text(b, 0), c.row0) << c.text;
    }
}

// Each BEL adds one to `bell_count`, and neither prints nor moves the cursor.
TEST(ScreenBuffer, BellIsCountedNotShown) {
    ScreenBuffer b(5, 1);
    write(b, "\a\a");
    EXPECT_EQ(b.bell_count(), 2u);
    EXPECT_EQ(b.cursor_x(), 0);
    EXPECT_EQ(row_text(b, 0), "     ");
}

// A position outside 0..cols-1 or 0..rows-1 makes `set_cursor` return false and leaves the cursor
// where it was.
TEST(ScreenBuffer, CursorOutsideTheBufferIsRefused) {
    ScreenBuffer b(80, 25);
    ASSERT_TRUE(b.set_cursor(79, 24));
    for (auto [x, y] : {std::pair{80, 0}, {0, 25}, {-1, 0}, {0, -1}}) {
        EXPECT_FALSE(b.set_cursor(x, y));
        EXPECT_EQ(b.cursor_x(), 79);
        EXPECT_EQ(b.cursor_y(), 24);
    }
}

// Fills run in reading order across row ends and return the number of cells written. Six cells
// from (2,0) on four columns cover two cells in row 0 and four in row 1. A hundred cells from
// (1,2) stop at the buffer's end after 3. An attribute fill leaves the characters as they are. A
// start outside the buffer writes nothing and returns 0.
TEST(ScreenBuffer, FillsRunAcrossRowsAndStopAtTheEnd) {
    ScreenBuffer b(4, 3);
    EXPECT_EQ(b.fill_character('x', 6, 2, 0), 6u);
    EXPECT_EQ(row_text(b, 0), "  xx");
    EXPECT_EQ(row_text(b, 1), "xxxx");
    EXPECT_EQ(b.fill_attribute(0x4F, 100, 1, 2), 3u);
    EXPECT_EQ(b.at(0, 2).attr, platform::kDefaultAttribute);
    EXPECT_EQ(b.at(3, 2).attr, 0x4F);
    EXPECT_EQ(b.at(3, 2).ch, ' ');
    EXPECT_EQ(b.fill_character('y', 5, 4, 0), 0u);
    EXPECT_EQ(b.fill_character('y', 5, 0, 3), 0u);
}

// Rect's corners are inclusive. Rows 1 to 3 move to row 0, and the uncovered row 3 gets both the
// fill's character and its attribute.
TEST(ScreenBuffer, ScrollMovesARectangleAndFillsWhatItUncovers) {
    ScreenBuffer b(4, 4);
    write(b, "abcd\nefgh\nijkl\nmnop");
    // Up by one over rows 1-3: row 3 becomes the fill.
    EXPECT_TRUE(b.scroll(Rect{0, 1, 3, 3}, nullptr, 0, 0, Cell{'.', 0x20}));
    EXPECT_EQ(row_text(b, 0), "efgh");
    EXPECT_EQ(row_text(b, 1), "ijkl");
    EXPECT_EQ(row_text(b, 2), "mnop");
    EXPECT_EQ(row_text(b, 3), "....");
    EXPECT_EQ(b.at(0, 3).attr, 0x20);
}

// Clipping the source by two columns on the left shifts its destination by the same two, so "ab"
// lands in columns 2 and 3 and columns 0 and 1 take the fill. Moving row 1 to column 3 leaves room
// only for 'e', and columns 0 to 2 are uncovered. A Rect whose top is below its bottom is empty.
// Both refused scrolls return false and fill nothing.
TEST(ScreenBuffer, ScrollClipsSourceAndDestinationToTheBuffer) {
    ScreenBuffer b(4, 2);
    write(b, "abcd\nefgh");
    // Source hangs over the left edge; the part inside moves right by two.
    EXPECT_TRUE(b.scroll(Rect{-2, 0, 1, 0}, nullptr, 0, 0, Cell{'-', 7}));
    EXPECT_EQ(row_text(b, 0), "--ab");
    // Destination past the right edge is cut.
    EXPECT_TRUE(b.scroll(Rect{0, 1, 3, 1}, nullptr, 3, 1, Cell{' ', 7}));
    EXPECT_EQ(row_text(b, 1), "   e");
    // A source wholly outside, or empty, changes nothing.
    EXPECT_FALSE(b.scroll(Rect{5, 0, 7, 1}, nullptr, 0, 0, Cell{'!', 7}));
    EXPECT_FALSE(b.scroll(Rect{0, 2, 3, 1}, nullptr, 0, 0, Cell{'!', 7}));
    EXPECT_EQ(row_text(b, 0), "--ab");
}

// The clip limits which cells may change, not what is read. Columns 0 to 3 move right by one, but
// only columns 0 and 1 change: column 0 is uncovered and takes '.', and column 1 takes 'a'.
// Columns 2 and 3 keep "cd".
TEST(ScreenBuffer, ScrollHonoursAClipRectangle) {
    ScreenBuffer b(4, 1);
    write(b, "abcd");
    Rect clip{0, 0, 1, 0};
    EXPECT_TRUE(b.scroll(Rect{0, 0, 3, 0}, &clip, 1, 0, Cell{'.', 7}));
    EXPECT_EQ(row_text(b, 0), ".acd");
}

// Every kind of change tells the watchers which cells it wrote and moves the row's change
// stamp; a cell nothing wrote keeps the terminal's own text, and its row's stamp.
TEST(ScreenBuffer, EveryWriteTellsTheWatchersAndStampsItsRow) {
    // Each case runs on a fresh 5x3 buffer, watched from `start_over`, with the change count read
    // before the action. A row's stamp must then exceed that count. The rectangle-scroll cases
    // move row 0 to row 1, so row 0 is the uncovered row that takes the fill.
    struct Case {
        const char *what;
        void (*act)(ScreenBuffer &);
        int x, y;
    } cases[] = {
        {"processed output", [](ScreenBuffer &b) { b.write("a", 1); }, 0, 0},
        {"a character fill", [](ScreenBuffer &b) { b.fill_character('x', 1, 2, 1); }, 2, 1},
        {"an attribute fill", [](ScreenBuffer &b) { b.fill_attribute(0x1F, 1, 3, 1); }, 3, 1},
        {"a block write", [](ScreenBuffer &b) { b.set_cell(1, 1, Cell{'q', 7}); }, 1, 1},
        {"a rectangle scroll's fill", [](ScreenBuffer &b) {
             b.scroll(Rect{0, 0, 4, 0}, nullptr, 0, 1, Cell{' ', 7}); }, 0, 0},
        {"a rectangle scroll's moved cells", [](ScreenBuffer &b) {
             b.scroll(Rect{0, 0, 4, 0}, nullptr, 0, 1, Cell{' ', 7}); }, 0, 1},
    };
    for (const Case &c : cases) {
        ScreenBuffer b(5, 3);
        platform::ModelWatch watch;
        watch.attach(b);
        watch.start_over();
        const std::uint64_t before = b.change_count();
        c.act(b);
        EXPECT_FALSE(watch.never_written(c.x, c.y)) << c.what;
        EXPECT_TRUE(watch.never_written(4, 2)) << c.what << ": other cells keep the terminal's text";
        EXPECT_GT(b.row_stamp(c.y), before) << c.what;
        EXPECT_EQ(b.row_stamp(2), 0u) << c.what << ": a row nothing wrote keeps its stamp";
    }
}

// On a 3x2 buffer, the line feed on row 1 scrolls once. The written row's marks and stamp move up
// with it. The blank row that comes in counts as written and gets a newer stamp.
TEST(ScreenBuffer, WholeBufferScrollsMoveUnwrittenCellsAndStampsAndCount) {
    ScreenBuffer b(3, 2);
    platform::ModelWatch watch;
    watch.attach(b);
    watch.start_over();
    b.set_cursor(0, 1);
    write(b, "ab");
    const std::uint64_t written = b.row_stamp(1);
    write(b, "\n");
    EXPECT_EQ(b.scroll_count(), 1u);
    EXPECT_FALSE(watch.never_written(0, 0)) << "the written row moved up";
    EXPECT_TRUE(watch.never_written(2, 0)) << "with the unwritten cell beside it";
    EXPECT_EQ(b.row_stamp(0), written) << "a row that moves keeps its stamp";
    EXPECT_EQ(row_text(b, 0), "ab ");
    EXPECT_FALSE(watch.never_written(0, 1)) << "the new row is blank, and known to be";
    EXPECT_GT(b.row_stamp(1), written);
}

// The rows that scrolled off stay readable by their scroll number, oldest first, up to the
// number kept; a rectangle scroll keeps nothing.
TEST(ScreenBuffer, RowsThatScrollOffAreKeptInOrder) {
    ScreenBuffer b(6, 2);
    platform::ModelWatch watch;
    watch.attach(b);
    watch.start_over();
    // This line feed only moves the cursor to row 1. The first scroll then comes from "row 0\n",
    // and it carries off the still-unwritten top row.
    write(b, "\n");  // the unwritten top row leaves first
    for (int i = 0; i < 5; ++i) write(b, "row " + std::to_string(i) + "\n");
    ASSERT_EQ(b.scroll_count(), 5u);
    ASSERT_NE(watch.left_unwritten(0), nullptr);
    EXPECT_TRUE(watch.left_unwritten(0)[0]) << "a row leaves as it was, unwritten cells too";
    // Scroll n carries "row n-1", whose digit sits at index 4 after "row ".
    for (unsigned n = 1; n < 5; ++n) {
        const Cell *row = watch.left_row(n);
        ASSERT_NE(row, nullptr) << n;
        EXPECT_EQ(std::string(1, static_cast<char>(row[4].ch)), std::to_string(n - 1)) << n;
    }
    EXPECT_EQ(watch.left_row(5), nullptr) << "not scrolled yet";
    EXPECT_TRUE(b.scroll(Rect{0, 0, 5, 1}, nullptr, 0, -1, Cell{' ', 7}));
    EXPECT_EQ(b.scroll_count(), 5u) << "a block move is no scroll";

    // These line feeds add scrolls 5 through kept+4. Only the last `kept` of them are held, so
    // scroll 4 is let go and 5 is the oldest one left.
    const unsigned kept = platform::ModelWatch::kRowsKept;
    for (unsigned i = 0; i < kept; ++i) write(b, "\n");
    EXPECT_EQ(watch.left_row(4), nullptr) << "older than the rows kept";
    EXPECT_NE(watch.left_row(5), nullptr);
    EXPECT_NE(watch.left_row(kept + 4), nullptr);
    EXPECT_EQ(watch.left_unwritten(kept + 4), nullptr) << "every cell of it was written";
}

}  // namespace
