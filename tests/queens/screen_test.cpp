// The fixed screen of queens on the console model: the frame and its junctions, the status
// panel, the blanking of the work panels and the board of each size.
#include "conio.h"
#include "queens_fixture.h"

namespace {

using queenstest::code_at;
using queenstest::colour_at;
using queenstest::QueensTest;
using queenstest::start_settings;
using queenstest::text_at;

// One expected cell: the 1-based column and row, and the character code the console must hold
// there.
struct Mark {
    int x, y, code;
};

// box() alone draws the whole frame; every listed cell must hold its code in colour 9, and the
// console model's cursor is expected back at 0, 0 afterwards.
TEST_F(QueensTest, FrameCharactersStandAtTheirCellsInLightBlue) {
    auto screen = on_console([] { box(); });
    const Mark marks[] = {
        {1, 1, 201},   {80, 1, 187},  {1, 25, 200},  {80, 25, 188},  // corners
        {1, 3, 204},   {1, 21, 204},  {80, 3, 185},  {80, 21, 185},  // junctions
        {20, 2, 179},  {40, 2, 179},  {60, 2, 179},                  // menu bar dividers
        {27, 22, 179}, {53, 22, 179}, {27, 24, 179}, {53, 24, 179},  // status dividers
        {1, 23, 186},  {80, 23, 186},  // the single line meets the borders without a junction
        {40, 3, 205},  {40, 21, 205},  // the panel divider stops short of the double lines
        {27, 23, 196}, {53, 23, 196},  // the status dividers stop short of the single line
        {2, 1, 205},   {79, 25, 205},  {2, 3, 205},   {79, 21, 205},  {2, 23, 196},
        {1, 2, 186},   {80, 24, 186},  {40, 4, 179},  {40, 20, 179},
    };
    // The coordinates go into each failure message, so a wrong cell can be found among the marks.
    for (const Mark &m : marks) {
        EXPECT_EQ(code_at(screen, m.x, m.y), m.code) << m.x << "," << m.y;
        EXPECT_EQ(colour_at(screen, m.x, m.y), 9) << m.x << "," << m.y;
    }
    // Whole lines: every cell of each row and column that carries one.
    for (int x = 2; x <= 79; ++x) {
        // These columns carry the menu-bar dividers on row 2, where the blank check would not
        // hold.
        if (x == 20 || x == 40 || x == 60) continue;
        EXPECT_EQ(code_at(screen, x, 1), 205) << x;
        EXPECT_EQ(code_at(screen, x, 3), 205) << x;
        EXPECT_EQ(code_at(screen, x, 21), 205) << x;
        EXPECT_EQ(code_at(screen, x, 23), 196) << x;
        EXPECT_EQ(code_at(screen, x, 25), 205) << x;
        EXPECT_EQ(code_at(screen, x, 2), ' ') << x;
    }
    // The panel divider runs only between the double lines, rows 4 through 20; rows 3 and 21 keep
    // code 205 at column 40.
    for (int y = 4; y <= 20; ++y) EXPECT_EQ(code_at(screen, 40, y), 179) << y;
    EXPECT_EQ(screen.cursor_x(), 0);
    EXPECT_EQ(screen.cursor_y(), 0);
}

// state(&s, 0) draws every field; each expected text includes the trailing blanks that pad it to
// its field, so the padding is checked as well.
TEST_F(QueensTest, StatusPanelShowsLabelsAndStartValuesInLightGreen) {
    settings s = start_settings();
    auto screen = on_console([&] {
        box();
        state(&s, 0);
    });
    struct Text {
        int x, y;
        std::string text;
    } texts[] = {
        {2, 22, "Bordersize=8 x 8         "}, {28, 22, "Singlestep=no            "},
        {54, 22, "Save=no                   "}, {2, 24, "File=C:\\ndame.txt        "},
        {28, 24, "Solutions=0     "},           {54, 24, "Calctime=0.000 sec        "},
    };
    for (const Text &t : texts) {
        // Last column of the field, inclusive: the bordersize text starts at column 2 and is 25
        // characters long, so last is 26.
        int last = t.x + static_cast<int>(t.text.size()) - 1;
        EXPECT_EQ(text_at(screen, t.x, last, t.y), t.text);
        for (int x = t.x; x <= last; ++x) EXPECT_EQ(colour_at(screen, x, t.y), 10) << x << "," << t.y;
    }
    // Drawing the panel leaves the current attribute light green.
    EXPECT_EQ(screen.attribute() & 15, 10);
}

// A non-zero second argument to state redraws one field (1 size, 2 single step, 3 save, 4 file, 5
// solutions, 6 time, as the calls here pair them); each expectation reads one cell past the field,
// so the divider beside it is shown to be untouched.
TEST_F(QueensTest, StatusValuesLeaveNothingOfALongerValueBehind) {
    settings s = start_settings();
    auto screen = on_console([&] {
        box();
        state(&s, 0);
        // The four trailing digits of 14200 must turn to blanks once 2 is drawn over them.
        s.solutions = 14200;
        state(&s, 5);
        s.solutions = 2;
        state(&s, 5);
        // "File=" plus these 20 characters fill columns 2 to 26, right up to the divider at 27.
        std::snprintf(s.file, sizeof s.file, "%s", "Z:\\abcdefghijklmnopq");  // 20 characters
        state(&s, 4);
        s.bordersize = 12;
        state(&s, 1);
        s.bordersize = 4;
        state(&s, 1);
        s.calcseconds = 123.25f;
        state(&s, 6);
        s.calcseconds = 0.5f;
        state(&s, 6);
        // Any non-zero save value is shown as yes.
        s.save = 7;
        state(&s, 3);
        s.singlestep = 1;
        state(&s, 2);
    });
    // The solutions field runs from column 28 to 52, the cell before the divider at 53.
    EXPECT_EQ(text_at(screen, 28, 52, 24), "Solutions=2              ");
    EXPECT_EQ(text_at(screen, 2, 27, 24), "File=Z:\\abcdefghijklmnopq\xB3");
    EXPECT_EQ(text_at(screen, 2, 27, 22), "Bordersize=4 x 4         \xB3");
    EXPECT_EQ(text_at(screen, 54, 80, 24), "Calctime=0.500 sec        \xBA");
    EXPECT_EQ(text_at(screen, 54, 80, 22), "Save=yes                  \xBA");
    EXPECT_EQ(text_at(screen, 28, 53, 22), "Singlestep=yes           \xB3");
}

// Side 0 blanks the left panel, columns 2 to 39; sides 1 and 5 both blank the right one, columns
// 41 to 79; only rows 4 to 20 change.
TEST_F(QueensTest, ClrboxBlanksOnlyItsPanel) {
    struct Case {
        int side, first, last;
    } cases[] = {{0, 2, 39}, {1, 41, 79}, {5, 41, 79}};
    for (const Case &c : cases) {
        auto screen = on_console([&] {
            // Every cell holds a mark in colour 12 before the panel is blanked.
            textcolor(12);
            for (int y = 1; y <= 25; ++y) {
                gotoxy(1, y);
                std::printf("%s", std::string(80, 'X').c_str());
            }
            textcolor(6);
            clrbox(c.side);
        });
        for (int y = 1; y <= 25; ++y) {
            for (int x = 1; x <= 80; ++x) {
                // The frame rows, the other panel and the divider column keep their X.
                bool inside = y >= 4 && y <= 20 && x >= c.first && x <= c.last;
                EXPECT_EQ(code_at(screen, x, y), inside ? ' ' : 'X') << c.side << ": " << x << "," << y;
            }
        }
        EXPECT_EQ(screen.attribute() & 15, 6) << "the colour is left alone";
    }
}

// The board's top-left corner is at (54, 5) and its squares start at (55, 6); for n = 8 the
// bottom-right corner lands at (63, 14), the letters on row 15 and the ranks from column 64.
TEST_F(QueensTest, BoardOfEachSizeWithBorderLettersAndRanks) {
    for (int n : {4, 5, 8, 12}) {
        settings s = start_settings();
        s.bordersize = n;
        auto screen = on_console([&] { chessboard(&s); });
        const Mark marks[] = {
            {54, 5, 201}, {55 + n, 5, 187}, {54, 6 + n, 200}, {55 + n, 6 + n, 188},
        };
        for (const Mark &m : marks) EXPECT_EQ(code_at(screen, m.x, m.y), m.code) << n;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(code_at(screen, 55 + i, 5), 205) << n << " top " << i;
            EXPECT_EQ(code_at(screen, 55 + i, 6 + n), 205) << n << " bottom " << i;
            EXPECT_EQ(code_at(screen, 54, 6 + i), 186) << n << " left " << i;
            EXPECT_EQ(code_at(screen, 55 + n, 6 + i), 186) << n << " right " << i;
            EXPECT_EQ(code_at(screen, 55 + i, 7 + n), 'A' + i) << n << " letter " << i;
            std::string rank = std::to_string(n - i);
            // Ranks count down from n on the top row; for n = 12 the top rank "12" takes columns
            // 68 and 69.
            EXPECT_EQ(text_at(screen, 56 + n, 55 + n + static_cast<int>(rank.size()), 6 + i), rank)
                << n << " rank " << i;
            // Squares whose row plus column is odd hold 177, the rest hold code 0, which text_at
            // reads as blank.
            for (int c = 0; c < n; ++c)
                EXPECT_EQ(code_at(screen, 55 + c, 6 + i), (i + c) % 2 ? 177 : 0) << n << " cell";
        }
        // Everything of the board is yellow, and yellow stays set.
        for (int y = 5; y <= 6 + n; ++y)
            for (int x = 54; x <= 55 + n; ++x) EXPECT_EQ(colour_at(screen, x, y), 14) << x << "," << y;
        // The letter row lies below the framed area the loop above covers, so it is checked on its
        // own.
        for (int x = 55; x <= 54 + n; ++x) EXPECT_EQ(colour_at(screen, x, 7 + n), 14) << x;
        EXPECT_EQ(screen.attribute() & 15, 14);
    }
}

// The largest size: the letters end at column 66, the bottom rank is one digit followed by a
// blank, and nothing reaches column 70 or row 20.
TEST_F(QueensTest, BoardOfSizeTwelveReachesColumnSixtyNineAndRowNineteen) {
    settings s = start_settings();
    s.bordersize = 12;
    auto screen = on_console([&] { chessboard(&s); });
    EXPECT_EQ(text_at(screen, 55, 66, 19), "ABCDEFGHIJKL");
    EXPECT_EQ(text_at(screen, 68, 69, 6), "12");
    EXPECT_EQ(text_at(screen, 68, 69, 17), "1 ");
    EXPECT_EQ(text_at(screen, 70, 79, 6), std::string(10, ' '));
    EXPECT_EQ(text_at(screen, 41, 79, 20), std::string(39, ' '));
}

}  // namespace
