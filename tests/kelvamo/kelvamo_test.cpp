// The kelvamo library on files of a temporary drive: the exact text it appends, the header
// once per run, square names of every board size, and what an unmapped drive shows.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <functional>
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

// Calls kelvamo on a test console whose colour is 10 and returns the screen afterwards.
platform::ScreenBuffer call_on_screen(int *flag, const char *file) {
    platform::ScreenBuffer &screen = platform::attach_test_console(80, 25);
    screen.set_attribute(10);
    kelvamo(Board({1, 3, 0, 2}).data(), 4, 1, flag, file);
    std::fflush(stdout);
    platform::ScreenBuffer seen = screen;
    platform::detach_test_console();
    return seen;
}

// The two lines of a file that cannot be written, at rows 16 and 17 from column 3, in the
// caller's colour (the library sets none).
::testing::AssertionResult shows_write_error(const platform::ScreenBuffer &seen, const char *file) {
    std::string row16, row17;
    for (int x = 2; x < 2 + 15; ++x) row16 += static_cast<char>(seen.at(x, 15).ch);
    std::string expect17 = std::string("Cant write [") + file + "]";
    for (int x = 2; x < 2 + static_cast<int>(expect17.size()); ++x)
        row17 += static_cast<char>(seen.at(x, 16).ch);
    if (row16 != "Filename Error!" || row17 != expect17)
        return ::testing::AssertionFailure() << "rows 16 and 17: \"" << row16 << "\", \"" << row17 << "\"";
    if (seen.at(1, 15).ch != ' ') return ::testing::AssertionFailure() << "text before column 3";
    if (seen.at(2, 15).attr != 10 || seen.at(2, 16).attr != 10)
        return ::testing::AssertionFailure() << "not in the caller's colour";
    return ::testing::AssertionSuccess();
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
        SCOPED_TRACE(c.name);
        int flag = 0;
        platform::ScreenBuffer seen = call_on_screen(&flag, c.file);
        EXPECT_EQ(flag, 0);
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
        EXPECT_TRUE(shows_write_error(seen, c.file));
    }
}

// A file that opens but takes no text (a full disk, a pipe whose reader left or that has
// none, a file-size limit) shows the same two lines; what the file held stays, and the
// header is owed again.
TEST_F(Kelvamo, AFileThatCannotBeWrittenShowsTheSameMessage) {
    std::signal(SIGXFSZ, SIG_IGN);  // as the platform sets it in a program
    std::signal(SIGPIPE, SIG_IGN);
    struct Case {
        const char *name;
        std::function<void(const testsupport::TempDir &)> setup;
        int flag;  // on entry, and as it must stay
        rlim_t size_limit;
        const char *kept;  // what the file holds afterwards; null: not a regular file
    } cases[] = {
        {"full device through a link",
         [](const testsupport::TempDir &d) { std::filesystem::create_symlink("/dev/full", d.file("ndame.txt")); },
         0, RLIM_INFINITY, nullptr},
        {"full device, header already written",
         [](const testsupport::TempDir &d) { std::filesystem::create_symlink("/dev/full", d.file("ndame.txt")); },
         1, RLIM_INFINITY, nullptr},
        {"pipe without a reader",
         [](const testsupport::TempDir &d) { ASSERT_EQ(mkfifo(d.file("ndame.txt").c_str(), 0600), 0); },
         0, RLIM_INFINITY, nullptr},
        {"file-size limit reached",
         [](const testsupport::TempDir &d) { d.write("ndame.txt", "earlier content\n"); }, 0, 16,
         "earlier content\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir drive;
        ::setenv("SUITE_DRIVE_D", drive.path().c_str(), 1);
        c.setup(drive);
        struct rlimit old_limit;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
        struct rlimit limit = old_limit;
        limit.rlim_cur = c.size_limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        int flag = c.flag;
        platform::ScreenBuffer seen = call_on_screen(&flag, "D:\\ndame.txt");
        setrlimit(RLIMIT_FSIZE, &old_limit);
        EXPECT_EQ(flag, c.flag);
        EXPECT_TRUE(shows_write_error(seen, "D:\\ndame.txt"));
        if (c.kept) {
            EXPECT_EQ(drive.read("ndame.txt"), c.kept);
        }
    }
}

// A reader that leaves in the middle of the solutions: the text it took is whole, every
// later call shows the message, and none ends the program.
TEST_F(Kelvamo, APipeWhoseReaderLeaves) {
    std::signal(SIGPIPE, SIG_IGN);
    ASSERT_EQ(mkfifo(dir.file("ndame.txt").c_str(), 0600), 0);
    int reader = open(dir.file("ndame.txt").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    int flag = 0;
    kelvamo(Board({1, 3, 0, 2}).data(), 4, 1, &flag, "D:\\ndame.txt");
    EXPECT_EQ(flag, 1);
    char got[200] = {};
    ssize_t n = read(reader, got, sizeof got);
    close(reader);
    EXPECT_EQ(std::string(got, n > 0 ? static_cast<std::size_t>(n) : 0),
              std::string(kHeader4) + "[A2]   [B4]   [C1]   [D3]     >>>Solution [1] \n");
    for (int call = 0; call < 2; ++call) {
        platform::ScreenBuffer seen = call_on_screen(&flag, "D:\\ndame.txt");
        EXPECT_TRUE(shows_write_error(seen, "D:\\ndame.txt")) << "call " << call;
        EXPECT_EQ(flag, 1);
    }
}

// The library's symbol table offers `kelvamo` and nothing else.
TEST(KelvamoLibrary, ExportsOnlyItsOneFunction) {
    EXPECT_EQ(testsupport::exported_symbols(testsupport::library_path("libkelvamo.so")),
              std::vector<std::string>{"kelvamo"});
}

}  // namespace
