// The text console layer against the console model: state, the window refresh and the
// platform calls each operation makes.
#include "conio.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "testing/test_console.h"
#include "second_instance.h"

using platform::ScreenBuffer;

namespace {

std::string row_text(const ScreenBuffer &b, int y, int from = 0, int to = -1) {
    if (to < 0) to = b.cols() - 1;
    std::string s;
    for (int x = from; x <= to; ++x) s += static_cast<char>(b.at(x, y).ch);
    return s;
}

// Each test gets a fresh 80 x 25 console and the layer back in its start colours.
class Conio : public ::testing::Test {
protected:
    void SetUp() override {
        buf = &platform::attach_test_console(80, 25);
        textattr(LIGHTGRAY);
        platform::reset_console_call_count();
    }
    void TearDown() override { platform::detach_test_console(); }
    void type(const std::string &s) { buf->write(s.data(), s.size()); }
    ScreenBuffer *buf = nullptr;
};

TEST_F(Conio, GotoxyIsOneCallRelativeToTheLastRefresh) {
    gotoxy(10, 5);
    EXPECT_EQ(platform::console_call_count(), 1);
    EXPECT_EQ(buf->cursor_x(), 9);
    EXPECT_EQ(buf->cursor_y(), 4);
    EXPECT_EQ(wherex(), 10);
    EXPECT_EQ(wherey(), 5);
    gotoxy(80, 25);
    EXPECT_EQ(buf->cursor_x(), 79);
    EXPECT_EQ(buf->cursor_y(), 24);
    gotoxy(81, 1);  // outside: the console refuses, the cursor stays
    EXPECT_EQ(buf->cursor_x(), 79);
}

// Positions reach the console as 16-bit coordinates: beyond 16 bits they wrap as the
// console's SHORT does, and the extremes of int neither overflow nor move the cursor.
TEST_F(Conio, GotoxyCutsExtremePositionsTo16Bits) {
    struct Case {
        const char *name;
        int x, y;
        int col, row;  // where the cursor stands afterwards, 0-based; it starts at (9, 4)
    } cases[] = {
        {"INT_MAX column", INT_MAX, 1, 9, 4},
        {"INT_MAX row", 1, INT_MAX, 9, 4},
        {"INT_MIN column", INT_MIN, 1, 9, 4},
        {"INT_MIN row", 1, INT_MIN, 9, 4},
        {"both extremes", INT_MIN, INT_MAX, 9, 4},
        {"column beyond 16 bits wraps", 65536 + 20, 3, 19, 2},
        {"row beyond 16 bits wraps", 20, 65536 + 3, 19, 2},
        {"negative beyond 16 bits wraps", 20 - 65536, 3 - 3 * 65536, 19, 2},
        {"column that wraps to a negative SHORT", 32769, 1, 9, 4},
    };
    for (const Case &c : cases) {
        gotoxy(10, 5);
        gotoxy(c.x, c.y);
        EXPECT_EQ(buf->cursor_x(), c.col) << c.name;
        EXPECT_EQ(buf->cursor_y(), c.row) << c.name;
    }
}

TEST_F(Conio, ClrscrPaintsTheLayersColoursOverTheWindow) {
    buf->set_attribute(0x4E);
    type("junk");
    gotoxy(5, 7);
    clrscr();
    for (int y : {0, 24})
        for (int x : {0, 79}) {
            EXPECT_EQ(buf->at(x, y).ch, ' ');
            EXPECT_EQ(buf->at(x, y).attr, LIGHTGRAY);
        }
    EXPECT_EQ(buf->cursor_x(), 0);
    EXPECT_EQ(buf->cursor_y(), 0);
    EXPECT_EQ(buf->attribute(), 0x4E);  // clrscr leaves the console's attribute alone
    text_info ti;
    textcolor(YELLOW);
    clrscr();
    EXPECT_EQ(buf->at(40, 12).attr, YELLOW);
    type("x");
    EXPECT_EQ(buf->at(0, 0).attr, YELLOW);
    gettextinfo(&ti);
    EXPECT_EQ(ti.cursor_x, 2);
}

TEST_F(Conio, ClrscrKeepsTheCursorFieldsReadBeforeClearing) {
    ScreenBuffer &wide = platform::attach_test_console(100, 30);
    wide.set_cursor(50, 20);
    clrscr();
    // The window is the whole buffer: every cell blank, nothing beyond.
    EXPECT_EQ(wide.at(99, 29).ch, ' ');
    struct text_info after;
    // gettextinfo refreshes, so read the state through an operation that does not.
    gotoxy(1, 1);
    EXPECT_EQ(wide.cursor_x(), 0);
    gettextinfo(&after);
    EXPECT_EQ(after.screen_width, 100);
    EXPECT_EQ(after.screen_height, 30);
}

TEST_F(Conio, ColourOperations) {
    textcolor(20);
    EXPECT_EQ(buf->attribute(), 20);  // spills into the background: red on blue
    type("a");
    EXPECT_EQ(buf->at(0, 0).attr, 0x14);
    textattr(30);
    EXPECT_EQ(buf->attribute(), 30);
    textcolor(YELLOW);
    EXPECT_EQ(buf->attribute(), YELLOW + 16 * BLUE);  // textattr(30) gave 14 on 1
    textbackground(RED);
    EXPECT_EQ(buf->attribute(), YELLOW + 16 * RED);
    normvideo();
    EXPECT_EQ(buf->attribute(), LIGHTGRAY);
}

TEST_F(Conio, HighAndLowVideo) {
    textcolor(LIGHTGRAY);
    platform::reset_console_call_count();
    highvideo();
    EXPECT_EQ(buf->attribute(), WHITE);
    EXPECT_EQ(platform::console_call_count(), 1);
    highvideo();
    EXPECT_EQ(platform::console_call_count(), 1);  // nothing to change: no platform call
    lowvideo();
    EXPECT_EQ(buf->attribute(), LIGHTGRAY);
    lowvideo();
    EXPECT_EQ(platform::console_call_count(), 2);
}

TEST_F(Conio, ClreolBlanksToTheRightEdgeAndKeepsAttributes) {
    buf->set_attribute(0x1F);
    type(std::string(80, 'x'));
    gotoxy(80, 1);
    clreol();
    EXPECT_EQ(row_text(*buf, 0, 77), "xx ");
    EXPECT_EQ(buf->at(79, 0).attr, 0x1F);
    gotoxy(3, 1);
    clreol();
    EXPECT_EQ(row_text(*buf, 0, 0, 3), "xx  ");
    EXPECT_EQ(wherex(), 3);
}

TEST_F(Conio, DellineAndInsline) {
    for (int y = 1; y <= 25; ++y) {
        gotoxy(1, y);
        _putch(static_cast<char>('A' + y - 1));
    }
    textbackground(BLUE);
    gotoxy(4, 2);
    delline();
    EXPECT_EQ(row_text(*buf, 1, 0, 0), "C");
    EXPECT_EQ(row_text(*buf, 23, 0, 0), "Y");
    EXPECT_EQ(row_text(*buf, 24, 0, 0), " ");
    EXPECT_EQ(buf->at(0, 24).attr, LIGHTGRAY + 16 * BLUE);
    EXPECT_EQ(wherex(), 4);
    EXPECT_EQ(wherey(), 2);
    insline();
    EXPECT_EQ(row_text(*buf, 0, 0, 0), "A");
    EXPECT_EQ(row_text(*buf, 1, 0, 0), " ");
    EXPECT_EQ(row_text(*buf, 2, 0, 0), "C");
    EXPECT_EQ(row_text(*buf, 24, 0, 0), "Y");
    EXPECT_EQ(wherey(), 2);
    // On the last row both hand the console an empty source: nothing moves.
    gotoxy(1, 25);
    delline();
    insline();
    EXPECT_EQ(row_text(*buf, 24, 0, 0), "Y");
    EXPECT_EQ(row_text(*buf, 23, 0, 0), "X");
}

TEST_F(Conio, BlocksCopyAndOverlappingMovesWork) {
    gotoxy(1, 1);
    textcolor(GREEN);
    _cputs("abcdef");
    gotoxy(1, 2);
    _cputs("ghijkl");
    text_cell cells[6];
    _conio_gettext(2, 1, 4, 2, cells);
    EXPECT_EQ(cells[0].character, 'b');
    EXPECT_EQ(cells[3].character, 'h');
    EXPECT_EQ(cells[5].attribute, GREEN);
    cells[0].character = 'Z';
    cells[0].attribute = 0x70;
    puttext(10, 10, 12, 11, cells);
    EXPECT_EQ(row_text(*buf, 9, 9, 11), "Zcd");
    EXPECT_EQ(row_text(*buf, 10, 9, 11), "hij");
    EXPECT_EQ(buf->at(9, 9).attr, 0x70);
    movetext(1, 1, 6, 2, 3, 2);  // overlaps its source
    EXPECT_EQ(row_text(*buf, 0, 0, 7), "abcdef  ");
    EXPECT_EQ(row_text(*buf, 1, 0, 7), "ghabcdef");
    EXPECT_EQ(row_text(*buf, 2, 0, 7), "  ghijkl");
}

// Blocks at the extremes of int: no size or corner overflows (the sanitizer build checks),
// nothing lands in the window that the block does not cover, and a block wider or taller
// than a console array can describe touches neither the screen nor the caller's array.
TEST_F(Conio, BlocksAtTheExtremesOfInt) {
    struct Case {
        const char *name;
        int left, top, right, bottom;
        bool transfers;  // within the 16-bit array size: the layer hands it to the console
    } cases[] = {
        {"one cell at INT_MAX", INT_MAX, 1, INT_MAX, 1, true},
        {"two cells ending at INT_MAX", INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX, true},
        {"one cell at INT_MIN", INT_MIN, INT_MIN, INT_MIN, INT_MIN, true},
        {"a span of the whole int range", INT_MIN, 1, INT_MAX, 1, false},
        {"a span from 1 to INT_MAX", 1, 1, INT_MAX, 2, false},
        {"right before left", INT_MAX, 1, INT_MIN, 1, false},
        {"bottom before top", 1, INT_MAX, 1, INT_MIN, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clrscr();
        _cputs("untouched");
        std::fflush(stdout);  // printed text reaches the model in blocks
        const std::string before = row_text(*buf, 0, 0, 79);
        text_cell cells[4];
        for (text_cell &cell : cells) cell = text_cell{'#', 0x1F};
        // Every corner lies outside the 80 x 25 buffer, also cut to 16 bits.
        puttext(c.left, c.top, c.right, c.bottom, cells);
        EXPECT_EQ(row_text(*buf, 0, 0, 79), before);
        // Cells the console could not read come back blank; a block left alone keeps the array.
        _conio_gettext(c.left, c.top, c.right, c.bottom, cells);
        EXPECT_EQ(cells[0].character, c.transfers ? ' ' : '#');
        EXPECT_EQ(cells[0].attribute, c.transfers ? LIGHTGRAY : 0x1F);
        // Moved to the window's corner, such blank cells cover as much of it as the block is wide.
        movetext(c.left, c.top, c.right, c.bottom, 1, 1);
        const std::size_t width = c.transfers ? static_cast<std::size_t>(c.right - c.left + 1) : 0;
        EXPECT_EQ(row_text(*buf, 0, 0, 79), std::string(width, ' ') + before.substr(width));
        movetext(1, 1, 3, 1, c.left, c.top);
    }
    // Colour numbers at the extremes wrap into the 16-bit attribute.
    textcolor(INT_MAX);
    textbackground(INT_MAX);
    textattr(INT_MIN);
    highvideo();
    lowvideo();
}

TEST_F(Conio, CputsxyAndPutchxyAndCursorType) {
    cputsxy(5, 3, "hi");
    putchxy(1, 1, '!');
    std::fflush(stdout);  // printed text reaches the model in blocks
    EXPECT_EQ(row_text(*buf, 2, 4, 5), "hi");
    EXPECT_EQ(buf->at(0, 0).ch, '!');
    _setcursortype(0);
    EXPECT_FALSE(buf->cursor_visible());
    _setcursortype(50);
    EXPECT_TRUE(buf->cursor_visible());
    EXPECT_EQ(buf->cursor_size(), 50);
}

TEST_F(Conio, InittextinfoRecordsTheNormalAttribute) {
    buf->set_attribute(0x3A);
    inittextinfo();
    text_info ti;
    gettextinfo(&ti);
    EXPECT_EQ(ti.normal_attribute, 0x3A);
    textcolor(WHITE);
    normvideo();
    EXPECT_EQ(buf->attribute(), 0x3A);
    buf->set_attribute(7);
    inittextinfo();
}

TEST_F(Conio, TwoInstancesKeepTheirOwnStateOnOneConsole) {
    textcolor(YELLOW);
    second_instance::textcolor(CYAN);
    second_instance::gotoxy(3, 3);
    _putch('q');
    std::fflush(stdout);  // printed text reaches the model in blocks
    EXPECT_EQ(buf->at(2, 2).attr, CYAN);
    textbackground(BLUE);  // this instance still holds YELLOW
    EXPECT_EQ(buf->attribute(), YELLOW + 16 * BLUE);
    EXPECT_EQ(second_instance::foreground_after_highvideo(), LIGHTCYAN);
}

// Masked input reads its keys from standard input here, as a program over a pipe does.
class Getpass : public Conio {
protected:
    std::string run(const std::string &keys, int maximum, std::string *stored = nullptr) {
        keys_ = keys;
        FILE *saved = stdin;
        stdin = fmemopen(keys_.data(), keys_.size(), "r");
        char pw[40] = {};
        pw[0] = static_cast<char>(maximum);
        clrscr();
        gotoxy(1, 3);
        char *r = getpass("Pw: ", pw);
        std::fclose(stdin);
        stdin = saved;
        EXPECT_EQ(r, pw + 2);
        EXPECT_EQ(pw[1], static_cast<char>(std::string(r).size()));
        if (stored) *stored = r;
        return row_text(*buf, 2, 0, 12);
    }
    std::string keys_;
};

TEST_F(Getpass, MasksAndKeepsAtMostTheMaximum) {
    struct Case {
        const char *name;
        std::string keys;
        int maximum;
        std::string stored;
        std::string row;
    } cases[] = {
        {"six letters, maximum 5", "abcdef\r", 5, "abcde", "Pw: *****    "},
        {"backspace at the start writes nothing", "\b\bab\r", 5, "ab", "Pw: **       "},
        {"backspace removes the last", "abc\bd\r", 5, "abd", "Pw: ***      "},
        {"an arrow key is two characters", std::string("\xE0H\r"), 5, "\xE0H", "Pw: **       "},
        {"maximum 0 accepts nothing", "xyz\r", 0, "", "Pw:          "},
        {"escape is an ordinary character", "\x1B\r", 5, "\x1B", "Pw: *        "},
    };
    for (const Case &c : cases) {
        std::string stored;
        EXPECT_EQ(run(c.keys, c.maximum, &stored), c.row) << c.name;
        EXPECT_EQ(stored, c.stored) << c.name;
    }
}

TEST_F(Getpass, BackspaceAtTheStartLeavesTheCursorAtTheStartColumn) {
    run("\b\r", 5);
    EXPECT_EQ(buf->cursor_x(), 4);
    EXPECT_EQ(buf->cursor_y(), 2);
    run("ab\b\r", 5);
    EXPECT_EQ(buf->cursor_x(), 5);
}

}  // namespace
