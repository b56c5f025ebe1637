// The kelvamo library on files of a temporary drive: the exact text it appends, the header
// once per run, square names of every board size, and what an unmapped drive shows.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kelvamo.h"
#include "testing/test_console.h"
#include "run_program.h"

namespace {

const char kHeader4[] = "4-DAMEN-PROBLEM\nAuthor : Quiben Drovanek\nVersion : 1.0\n\n";

struct Board {
    int cells[12][12] = {};
    // Places a queen in every row r at column cols[r].
    explicit Board(std::vector<int> cols) {
        for (std::size_t r = 0; r < cols.size(); ++r) cells[r][cols[r]] = 1;
    }
    const int *data() const { return &cells[0][0]; }
};

// Each test gets drive D on its own temporary directory.
class Kelvamo : public ::testing::Test {
protected:
    void SetUp() override {
        std::setlocale(LC_ALL, "C");
        ::setenv("SUITE_DRIVE_D", dir.path().c_str(), 1);
        ::unsetenv("SUITE_DRIVE_Q");
    }
    void TearDown() override { ::unsetenv("SUITE_DRIVE_D"); }
    testsupport::TempDir dir;
};

TEST_F(Kelvamo, OneRunOfFourWritesTheHeaderOnceAndBothSolutions) {
    int flag = 0;
    kelvamo(Board({1, 3, 0, 2}).data(), 4, 1, &flag, "D:\\ndame.txt");
    EXPECT_EQ(flag, 1);
    kelvamo(Board({2, 0, 3, 1}).data(), 4, 2, &flag, "D:\\ndame.txt");
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(dir.read("ndame.txt"), std::string(kHeader4) +
                                         "[A2]   [B4]   [C1]   [D3]     >>>Solution [1] \n"
                                         "[A3]   [B1]   [C4]   [D2]     >>>Solution [2] \n");
}

TEST_F(Kelvamo, AppendingKeepsWhatTheFileHolds) {
    dir.write("ndame.txt", "earlier content\n");
    int flag = 0;
    kelvamo(Board({1, 3, 0, 2}).data(), 4, 1, &flag, "D:\\ndame.txt");
    flag = 0;  // the caller's reset at the end of a run
    kelvamo(Board({2, 0, 3, 1}).data(), 4, 1, &flag, "D:\\ndame.txt");
    EXPECT_EQ(dir.read("ndame.txt"), "earlier content\n" + std::string(kHeader4) +
                                         "[A2]   [B4]   [C1]   [D3]     >>>Solution [1] \n" +
                                         kHeader4 +
                                         "[A3]   [B1]   [C4]   [D2]     >>>Solution [1] \n");
}

TEST_F(Kelvamo, SquareNamesForEveryBoardSize) {
    struct Case {
        int n;
        std::vector<int> cols;
        int number;
        int flag;  // on entry
        std::string text;
    } cases[] = {
        {1, {0}, 1, 0, "1-DAMEN-PROBLEM\nAuthor : Quiben Drovanek\nVersion : 1.0\n\n[A1]     >>>Solution [1] \n"},
        {12, {0, 2, 4, 7, 9, 11, 5, 10, 1, 6, 8, 3}, 1, 1,
         "[A12]   [B4]   [C11]   [D1]   [E10]   [F6]   [G3]   [H9]   [I2]   [J8]   [K5]   [L7]"
         "     >>>Solution [1] \n"},
        {8, {0, 4, 7, 5, 2, 6, 1, 3}, 14200, 1,
         "[A8]   [B2]   [C4]   [D1]   [E7]   [F5]   [G3]   [H6]     >>>Solution [14200] \n"},
    };
    for (const Case &c : cases) {
        std::string name = "n" + std::to_string(c.n) + ".txt";
        int flag = c.flag;
        kelvamo(Board(c.cols).data(), c.n, c.number, &flag, ("D:\\" + name).c_str());
        EXPECT_EQ(dir.read(name), c.text) << c.n;
        EXPECT_EQ(flag, 1) << c.n;
    }
}

TEST_F(Kelvamo, OnlyTheUsedPartOfTheBoardIsRead) {
    Board board({1, 3, 0, 2});
    board.cells[0][5] = board.cells[6][1] = 1;  // outside the 4 x 4 in use
    int flag = 1;
    kelvamo(board.data(), 4, 3, &flag, "D:\\part.txt");
    EXPECT_EQ(dir.read("part.txt"), "[A2]   [B4]   [C1]   [D3]     >>>Solution [3] \n");
}

TEST_F(Kelvamo, AFileThatCannotBeOpenedShowsTheMessageAndWritesNothing) {
    struct Case {
        const char *name;
        const char *file;
    } cases[] = {
        {"unmapped drive", "Q:\\ndame.txt"},
        {"missing folder", "D:\\nofolder\\ndame.txt"},
    };
    for (const Case &c : cases) {
        platform::ScreenBuffer &screen = platform::attach_test_console(80, 25);
        screen.set_attribute(10);
        int flag = 0;
        kelvamo(Board({1, 3, 0, 2}).data(), 4, 1, &flag, c.file);
        std::fflush(stdout);
        platform::ScreenBuffer seen = screen;
        platform::detach_test_console();

        EXPECT_EQ(flag, 0) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.name;
        std::string row16, row17;
        for (int x = 2; x < 2 + 15; ++x) row16 += static_cast<char>(seen.at(x, 15).ch);
        std::string expect17 = std::string("Cant write [") + c.file + "]";
        for (int x = 2; x < 2 + static_cast<int>(expect17.size()); ++x) row17 += static_cast<char>(seen.at(x, 16).ch);
        EXPECT_EQ(row16, "Filename Error!") << c.name;
        EXPECT_EQ(row17, expect17) << c.name;
        EXPECT_EQ(seen.at(1, 15).ch, ' ') << c.name;
        // In the caller's colour: the library sets none.
        EXPECT_EQ(seen.at(2, 15).attr, 10) << c.name;
        EXPECT_EQ(seen.at(2, 16).attr, 10) << c.name;
    }
}

// The library's symbol table offers `kelvamo` and nothing else.
TEST(KelvamoLibrary, ExportsOnlyItsOneFunction) {
    EXPECT_EQ(testsupport::exported_symbols(testsupport::library_path("libkelvamo.so")),
              std::vector<std::string>{"kelvamo"});
}

}  // namespace
