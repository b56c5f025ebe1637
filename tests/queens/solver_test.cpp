// The calculation run, the search and the attack test: solution counts, the order in which
// solutions are found, single-step keys and the keys polled during a plain run.
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/runtime.h"
#include "queens_fixture.h"
#include "run_program.h"

namespace {

using queenstest::QueensTest;
using queenstest::start_settings;
using queenstest::text_at;

// Each case presses 'c' in the menu for one complete run of size n; the counts are the known
// numbers of solutions, and menu is expected to return 99 after the run.
TEST_F(QueensTest, CompleteRunsCountEverySolution) {
    struct Case {
        int n;
        int solutions;
    } cases[] = {{4, 2},     {5, 10},    {6, 4},      {7, 40},      {8, 92},
                 {9, 352},   {10, 724},  {11, 2680},  {12, 14200}};
    for (const Case &c : cases) {
        settings s = start_settings();
        s.bordersize = c.n;
        int result = 0;
        keys("c");
        auto screen = on_console([&] { result = menu(&s); });
        EXPECT_EQ(result, 99) << c.n;
        EXPECT_EQ(s.solutions, c.solutions) << c.n;
        // Without saving no file header is written, so the flag stays 0.
        EXPECT_EQ(s.headerwritten, 0) << c.n;
        EXPECT_GE(s.calcseconds, 0.0f) << c.n;
        // The count in the status panel, and the time in its format.
        std::string count = std::to_string(c.solutions) + "     ";
        // The count starts at column 38, after the ten characters of "Solutions=" at 28, and five
        // blanks follow it: 92 is read as "92     " from 38 to 44.
        EXPECT_EQ(text_at(screen, 38, 37 + static_cast<int>(count.size()), 24), count) << c.n;
        std::string time = text_at(screen, 63, 79, 24);
        EXPECT_NE(time.find(" sec"), std::string::npos) << time;
        // The character four places after the point must be blank, so there are exactly three
        // decimals: in "0.012 sec" the point is followed by 0, 1, 2 and a blank.
        EXPECT_EQ(time[time.find('.') + 4], ' ') << "three decimals: " << time;
        // The board is left empty: every queen placed was lifted again.
        for (int r = 0; r < 12; ++r)
            for (int col = 0; col < 12; ++col) EXPECT_EQ(s.board[r][col], 0);
    }
}

// attack returns 1 when a queen stands in the same column above, on either upward diagonal, or on
// the cell itself; queens below the row or beside it in the row are not looked at, and the
// up-right walk stops at column n - 1, so a queen at column 4 of a size-4 board does not count.
TEST_F(QueensTest, AttackLooksUpTheColumnAndBothDiagonalsOnly) {
    struct Case {
        const char *name;
        int n;
        std::vector<std::pair<int, int>> queens;
        int row, column, attacked;
    } cases[] = {
        {"same column above", 4, {{0, 1}}, 2, 1, 1},
        {"up-left diagonal", 4, {{0, 0}}, 2, 2, 1},
        {"up-right diagonal", 4, {{0, 3}}, 3, 0, 1},
        {"knight's move is free", 4, {{0, 1}}, 1, 3, 0},
        {"the cell itself", 4, {{2, 2}}, 2, 2, 1},
        {"queens below are not looked at", 4, {{3, 1}}, 1, 1, 0},
        {"same row to the left is not looked at", 4, {{1, 0}}, 1, 3, 0},
        {"nothing beyond column n on the up-right diagonal", 4, {{0, 4}}, 1, 3, 0},
        {"largest board, far corner", 12, {{0, 11}}, 11, 0, 1},
        {"empty board", 8, {}, 7, 7, 0},
    };
    for (const Case &c : cases) {
        settings s = start_settings();
        s.bordersize = c.n;
        // Queens are set straight into the board, with nothing drawn.
        for (auto q : c.queens) s.board[q.first][q.second] = 1;
        EXPECT_EQ(attack(&s, c.row, c.column), c.attacked) << c.name;
    }
}

// Runs a saving calculation of size n without single step and returns the file's lines.
class SavedRun : public QueensTest {
protected:
    // Maps drive D to the temporary directory through SUITE_DRIVE_D for this run only, then reads
    // the written file back line by line; the first four lines are the header.
    std::vector<std::string> run_and_read(int n) {
        settings s = start_settings();
        s.bordersize = n;
        s.save = 1;
        std::snprintf(s.file, sizeof s.file, "%s", "D:\\order.txt");
        ::setenv("SUITE_DRIVE_D", dir.path().c_str(), 1);
        keys("c");
        on_console([&] { menu(&s); });
        ::unsetenv("SUITE_DRIVE_D");
        std::istringstream in(dir.read("order.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The directory the run's D: path points at; its file is read back after each run.
    testsupport::TempDir dir;
};

// The column of the queen in each row, from the squares of one solution line.
std::vector<int> columns_by_row(const std::string &line, int n) {
    // Rows with no square in the line stay -1. A rank maps to a row counted from the top: with n =
    // 4, "[B4]" sets row 0 to column 1 and "[A2]" sets row 2 to column 0.
    std::vector<int> col(static_cast<std::size_t>(n), -1);
    for (std::size_t at = line.find('['); at != std::string::npos; at = line.find('[', at + 1)) {
        char letter = line[at + 1];
        // The "[1]" after ">>>Solution" starts with a digit, so it is skipped here.
        if (letter < 'A' || letter > 'L') continue;
        // atoi reads the rank's digits and stops at the closing bracket, so two-digit ranks such
        // as 12 are read whole.
        int rank = std::atoi(line.c_str() + at + 2);
        col[static_cast<std::size_t>(n - rank)] = letter - 'A';
    }
    return col;
}

TEST_F(SavedRun, SolutionsComeInOrderOfTheirColumnsFromTheTop) {
    struct Case {
        int n;
        const char *first;
    } cases[] = {
        // B4, D3, A2, C1
        {4, "[A2]   [B4]   [C1]   [D3]     >>>Solution [1] "},
        // A8, E7, H6, F5, C4, G3, B2, D1
        {8, "[A8]   [B2]   [C4]   [D1]   [E7]   [F5]   [G3]   [H6]     >>>Solution [1] "},
    };
    for (const Case &c : cases) {
        auto lines = run_and_read(c.n);
        ASSERT_GT(lines.size(), 4u) << c.n;
        // Index 4 is the first solution, after the four header lines.
        EXPECT_EQ(lines[4], c.first) << c.n;
        // Every later solution is greater, row by row from the top, than the one before.
        std::vector<int> previous;
        for (std::size_t i = 4; i < lines.size(); ++i) {
            auto cols = columns_by_row(lines[i], c.n);
            for (int col : cols) EXPECT_GE(col, 0) << lines[i];
            // std::vector compares lexicographically and the empty start is less than any vector,
            // so each solution must come after the one before when read row by row from the top.
            EXPECT_LT(previous, cols) << lines[i];
            previous = cols;
        }
        // The file is removed so the next case's run writes a file of its own instead of appending
        // to this one.
        std::remove(dir.file("order.txt").c_str());
    }
}

// Size 4 has two solutions, and each is followed by a pause for a key. With "SE" both keys go on,
// so the run ends after the second; with "xs", 'x' goes on and 's' stops at the last one.
TEST_F(QueensTest, SingleStepKeysAtThePause) {
    struct Case {
        const char *name;
        std::string keys;  // after 'c'
        int solutions;
    } cases[] = {
        {"'s' ends the viewing at the first solution", "s", 1},
        {"any other key goes on, upper-case 'S' and 'E' too", "SE", 2},
        {"'s' at the last solution", "xs", 2},
    };
    for (const Case &c : cases) {
        settings s = start_settings();
        s.bordersize = 4;
        s.singlestep = 1;
        keys("c" + c.keys);
        auto screen = on_console([&] { menu(&s); });
        EXPECT_EQ(s.solutions, c.solutions) << c.name;
        // The count read from column 38 is one digit and five blanks.
        EXPECT_EQ(text_at(screen, 38, 43, 24), std::to_string(c.solutions) + "     ") << c.name;
        // Both work panels are blank after a single-step run.
        for (int y = 4; y <= 20; ++y) {
            EXPECT_EQ(text_at(screen, 2, 39, y), std::string(38, ' ')) << c.name << " row " << y;
            EXPECT_EQ(text_at(screen, 41, 79, y), std::string(39, ' ')) << c.name << " row " << y;
        }
        // An empty pipe means each key was read by exactly one pause, with none left over.
        EXPECT_EQ(_kbhit(), 0) << c.name << ": every key was taken";
    }
}

// Stopping with 's' at the first solution of size 5 must leave nothing behind: a plain run
// afterwards counts all 10.
TEST_F(QueensTest, NextRunAfterEndedViewingStartsFromTheBeginning) {
    settings s = start_settings();
    s.bordersize = 5;
    s.singlestep = 1;
    keys("cs");
    on_console([&] { menu(&s); });
    EXPECT_EQ(s.solutions, 1);
    s.singlestep = 0;
    keys("c");
    on_console([&] { menu(&s); });
    EXPECT_EQ(s.solutions, 10);
}

// Size 6 has four solutions and the run polls for a key after each one; the three queued keys are
// all taken, and the run still counts all four.
TEST_F(QueensTest, KeysDuringAPlainRunAreTakenOnePerSolution) {
    settings s = start_settings();
    s.bordersize = 6;
    keys("cxyz");
    auto screen = on_console([&] { menu(&s); });
    EXPECT_EQ(s.solutions, 4);
    EXPECT_EQ(_kbhit(), 0);
    // Nothing is drawn in the work panels without single step.
    for (int y = 4; y <= 20; ++y) EXPECT_EQ(text_at(screen, 41, 79, y), std::string(39, ' '));
}

// EXPECT_EXIT runs the statement in a child process and expects exit code 1; at the default size
// 8, 'x' is taken at the first solution and 'e' ends the program at the second.
TEST_F(QueensTest, KeyEDuringARunEndsTheProgramWithStatusOne) {
    struct Case {
        const char *name;
        int singlestep;
        std::string keys;
    } cases[] = {
        {"at a single-step pause", 1, "cxe"},
        {"polled during a plain run", 0, "cxe"},
    };
    for (const Case &c : cases) {
        settings s = start_settings();
        s.singlestep = c.singlestep;
        keys(c.keys);
        EXPECT_EXIT(on_console([&] { menu(&s); }), ::testing::ExitedWithCode(1), "") << c.name;
        // Discards whatever the parent's stdin stream had buffered from the pipe.
        __fpurge(stdin);
        // The child took the keys from the shared pipe; drain what the parent may still see.
        while (_kbhit()) _getch();
    }
}

// screen_when_ended gives the child only these keys; end of input at the next pause ends it with
// status 0, 'e' ends it with 1, and the screen is read as the child left it.
TEST_F(QueensTest, SingleStepPauseShowsTheSolutionAndItsPrompts) {
    struct Case {
        const char *name;
        int n;
        std::string keys;  // end of input at the pause that follows
        std::vector<const char *> queens;
        int count, status;
    } cases[] = {
        {"first solution of 4", 4, "c", {"B4", "D3", "A2", "C1"}, 1, 0},
        {"second solution of 4, the first one's cells restored", 4, "cx", {"C4", "A3", "D2", "B1"}, 2, 0},
        {"first solution of 8", 8, "c", {"A8", "E7", "H6", "F5", "C4", "G3", "B2", "D1"}, 1, 0},
        {"'e' ends the program and leaves the screen", 4, "cxe", {"C4", "A3", "D2", "B1"}, 2, 1},
    };
    for (const Case &c : cases) {
        settings s = start_settings();
        s.bordersize = c.n;
        s.singlestep = 1;
        int status = -1;
        auto screen = screen_when_ended(c.keys, [&] { menu(&s); }, &status);
        EXPECT_EQ(status, c.status) << c.name;
        std::set<std::pair<int, int>> queens;
        // Square to cell: letter A is column 55 and rank k is row 6 + n - k, so B4 on size 4 is
        // (56, 6).
        for (const char *sq : c.queens) queens.insert({55 + (sq[0] - 'A'), 6 + c.n - std::atoi(sq + 1)});
        for (int y = 6; y < 6 + c.n; ++y) {
            for (int x = 55; x < 55 + c.n; ++x) {
                bool queen = queens.count({x, y}) > 0;
                int pattern = ((x - 55) + (y - 6)) % 2 ? 177 : 0;
                // Queens are code 1 in colour 3; every other square shows its pattern in yellow,
                // which in the second case shows that the first solution's queens were cleared.
                EXPECT_EQ(queenstest::code_at(screen, x, y), queen ? 1 : pattern) << c.name << " " << x << "," << y;
                EXPECT_EQ(queenstest::colour_at(screen, x, y), queen ? 3 : 14) << c.name << " " << x << "," << y;
            }
        }
        EXPECT_EQ(text_at(screen, 12, 28, 10), "(Any Key) - Go on") << c.name;
        EXPECT_EQ(text_at(screen, 9, 30, 12), "(S) - Exit manual Step") << c.name;
        EXPECT_EQ(queenstest::colour_at(screen, 12, 10), 10) << c.name;
        EXPECT_EQ(text_at(screen, 38, 43, 24), std::to_string(c.count) + "     ") << c.name;
        // The "<O>ptions" label, nine cells from column 25, is blank while the run pauses.
        EXPECT_EQ(text_at(screen, 25, 33, 2), std::string(9, ' ')) << c.name;
    }
}

// psolution only draws the queens over a board already drawn by chessboard; the board entries set
// here form one solution of size 4.
TEST_F(QueensTest, QueensAreDrawnInCyanOnTheirCells) {
    settings s = start_settings();
    s.bordersize = 4;
    // B4, D3, A2, C1
    s.board[0][1] = s.board[1][3] = s.board[2][0] = s.board[3][2] = 1;
    auto screen = on_console([&] {
        chessboard(&s);
        psolution(&s);
    });
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            int x = 55 + c, y = 6 + r;
            if (s.board[r][c]) {
                EXPECT_EQ(queenstest::code_at(screen, x, y), 1) << r << "," << c;
                EXPECT_EQ(queenstest::colour_at(screen, x, y), 3) << r << "," << c;
            } else {
                EXPECT_EQ(queenstest::code_at(screen, x, y), (r + c) % 2 ? 177 : 0);
                EXPECT_EQ(queenstest::colour_at(screen, x, y), 14);
            }
        }
    }
    // psolution leaves the current colour light green, not the board's yellow.
    EXPECT_EQ(screen.attribute() & 15, 10);
}

}  // namespace
