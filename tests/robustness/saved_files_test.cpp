// Data the programs write is never lost: a WRITE of arraysort that fails on the way leaves
// the data file as it was, one that succeeds replaces it whole, wherever it lives, and the
// solutions queens saves only ever add to what the solution file holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "run_program.h"

using testsupport::program_path;
using testsupport::RunOptions;
using testsupport::RunResult;
using testsupport::TempDir;

namespace {

const std::string kPause = "Press any key to continue . . . \n";
const std::string kMenu =
    "<<<FILE WRITE, FILE READ, FILE SORT>>>\n\n\n"
    "Select (1) for [WRITE]\nSelect (2) for [READ]\nSelect (3) for [SORT]\n"
    "Select (4) for [FILENAME]\nSelect (0) for [END]\n\n";
const std::string kWriteStart =
    "<<<FUNCTION WRITE>>>\n\nWrite data in array\n>>Ready\nWrite data in file\n";
const std::string kOld = "1,2,3,4,5,6,7,8,9,10,old content that must survive,";

std::vector<std::string> names_in(const std::string &dir) {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `program` with `keys`, drive C being `dir`; with `file_size_limit` the program runs
// under that limit of the file size (in 512-byte blocks), as on a full quota.
RunResult run_with_limit(const std::string &program, const std::string &keys,
                         const std::string &dir,
                         std::vector<std::pair<std::string, std::string>> env = {},
                         int file_size_limit = -1) {
    RunOptions o;
    o.input = keys;
    o.cwd = dir;
    o.env = std::move(env);
    o.timeout_seconds = 30;
    if (file_size_limit < 0) return testsupport::run_program(program_path(program), o);
    // The limit makes writes fail with EFBIG instead of ending the program with SIGXFSZ.
    o.args = {"-c", "ulimit -f " + std::to_string(file_size_limit) + " && trap '' XFSZ && exec \"$0\"",
              program_path(program)};
    return testsupport::run_program("/bin/sh", o);
}

RunResult run_arraysort(const std::string &keys, const std::string &dir,
                        std::vector<std::pair<std::string, std::string>> env = {},
                        int file_size_limit = -1) {
    return run_with_limit("arraysort", keys, dir, std::move(env), file_size_limit);
}

struct FailedWrite {
    const char *name;
    std::function<void(const TempDir &)> setup;
    std::string keys;
    std::vector<std::pair<std::string, std::string>> env;
    int file_size_limit;
    std::string path_shown;
};

TEST(ArraySortDataFile, FailedWriteKeepsTheFileAsItWas) {
    const FailedWrite cases[] = {
        {"file size limit reached", [](const TempDir &d) { d.write("test.txt", kOld); }, "1x0k",
         {}, 0, "C:\\test.txt"},
        {"file size limit, new file", [](const TempDir &) {}, "1x0k", {}, 0, "C:\\test.txt"},
        // A device takes the values directly; a full one is reported, and stays a device.
        {"device without space", [](const TempDir &d) { d.write("test.txt", kOld); },
         "4dfull\nx1x0k", {{"SUITE_DRIVE_D", "/dev"}}, -1, "D:\\full"},
    };
    for (const FailedWrite &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.setup(dir);
        const std::vector<std::string> before = names_in(dir.path());
        const std::string old = dir.read("test.txt");
        RunResult r = run_arraysort(c.keys, dir.path(), c.env, c.file_size_limit);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        const std::string error = kWriteStart + "ERROR! Cannot write File [" + c.path_shown +
                                  "]\n\n" + kPause + kMenu + kPause;
        ASSERT_GE(r.out.size(), error.size()) << r.out;
        EXPECT_EQ(r.out.substr(r.out.size() - error.size()), error);
        // Nothing new, nothing half-written, no temporary file left behind.
        EXPECT_EQ(names_in(dir.path()), before);
        EXPECT_EQ(dir.read("test.txt"), old);
    }
    struct stat st;
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(ArraySortDataFile, DirectoryWithoutWriteAccessStillWritesAWritableFile) {
    if (geteuid() == 0) GTEST_SKIP() << "directory permissions do not bind the superuser";
    TempDir dir;
    dir.write("test.txt", kOld);
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    RunResult r = run_arraysort("1x0k", dir.path());
    chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(r.out, kMenu + kWriteStart + ">>Ready\n\n" + kPause + kMenu + kPause);
    EXPECT_NE(dir.read("test.txt"), kOld);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"test.txt"});
}

TEST(ArraySortDataFile, SuccessfulWriteReplacesTheFileWhole) {
    struct Case {
        const char *name;
        std::function<void(const TempDir &)> setup;
        std::vector<std::string> names_after;
        const char *content_file;  // where the values must land
    } cases[] = {
        {"new file", [](const TempDir &) {}, {"test.txt"}, "test.txt"},
        {"longer old file", [](const TempDir &d) { d.write("test.txt", kOld + std::string(900, '7')); },
         {"test.txt"}, "test.txt"},
        {"file with its own permissions",
         [](const TempDir &d) {
             d.write("test.txt", kOld);
             chmod(d.file("test.txt").c_str(), 0640);
         },
         {"test.txt"}, "test.txt"},
        // The link stays a link; the file it names takes the values.
        {"name that links to a file elsewhere",
         [](const TempDir &d) {
             std::filesystem::create_directory(d.file("data"));
             d.write("data/real.txt", kOld);
             std::filesystem::create_symlink("data/real.txt", d.file("test.txt"));
         },
         {"data", "test.txt"}, "data/real.txt"},
    };
    TempDir reference;
    run_arraysort("1x0k", reference.path());
    const std::string values = reference.read("test.txt");
    ASSERT_EQ(values.size() > 200, true) << values;

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.setup(dir);
        struct stat before {};
        bool existed = stat(dir.file(c.content_file).c_str(), &before) == 0;
        RunResult r = run_arraysort("1x0k", dir.path());
        EXPECT_EQ(r.out, kMenu + kWriteStart + ">>Ready\n\n" + kPause + kMenu + kPause);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(names_in(dir.path()), c.names_after);
        EXPECT_EQ(dir.read(c.content_file), values);
        struct stat after {};
        ASSERT_EQ(stat(dir.file(c.content_file).c_str(), &after), 0);
        if (existed) {
            EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        }
        if (std::string(c.content_file) != "test.txt") {
            struct stat link {};
            ASSERT_EQ(lstat(dir.file("test.txt").c_str(), &link), 0);
            EXPECT_TRUE(S_ISLNK(link.st_mode));
            EXPECT_EQ(names_in(dir.file("data")), std::vector<std::string>{"real.txt"});
        }
    }
}

// What one saving run of queens on the 4 x 4 board appends.
const std::string kFourQueens =
    "4-DAMEN-PROBLEM\nAuthor : Quiben Drovanek\nVersion : 1.0\n\n"
    "[A2]   [B4]   [C1]   [D3]     >>>Solution [1] \n"
    "[A3]   [B1]   [C4]   [D2]     >>>Solution [2] \n";

TEST(QueensSolutionFile, SavingOnlyAddsToWhatTheFileHolds) {
    // Options: board 4 x 4, saving on. Over pipes a waiting key is taken once per solution
    // during a run, so filler keys keep the run going; 'e' ends the program at the menu.
    const std::string setup = "o111113" "5";
    const std::string run = "c" + std::string(6, 'x');
    const std::string old_text = "an earlier run's solutions\n[A1]   >>>Solution [1] \nno line end";
    const std::string long_old(1000, 'o');
    struct Case {
        const char *name;
        std::string old;
        std::string keys;
        int file_size_limit;  // in 512-byte blocks; -1: none
        std::string expected;  // the whole file afterwards
    } cases[] = {
        {"one run after earlier text", old_text, setup + run + "e", -1, old_text + kFourQueens},
        {"two runs", old_text, setup + run + run + "e", -1, old_text + kFourQueens + kFourQueens},
        {"a new file", "", setup + run + "e", -1, kFourQueens},
        // The file may grow to 1024 bytes: the appended text is cut, the earlier text stays.
        {"the disk fills during a save", long_old, setup + run + "e", 2,
         long_old + kFourQueens.substr(0, 24)},
        {"no room at all", long_old + long_old, setup + run + "e", 2, long_old + long_old},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (!c.old.empty()) dir.write("ndame.txt", c.old);
        RunResult r = run_with_limit("queens", c.keys, dir.path(), {}, c.file_size_limit);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(dir.read("ndame.txt"), c.expected);
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"ndame.txt"});
    }
}

}  // namespace
