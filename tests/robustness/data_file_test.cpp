// Data the programs write is never lost: a WRITE of arraysort that fails on the way leaves
// the data file as it was, and one that succeeds replaces it whole, wherever it lives.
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
// Ends with a comma like a run of values; any failed write must leave exactly these bytes in
// place.
const std::string kOld = "1,2,3,4,5,6,7,8,9,10,old content that must survive,";

// Lists only the top level of `dir`, sorted so that comparisons with expected vectors do not
// depend on the order the directory hands out its entries.
std::vector<std::string> names_in(const std::string &dir) {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs arraysort with `keys`, drive C being `dir`; with `file_size_limit` the program runs
// under that limit of the file size (in 512-byte blocks), as on a full quota.
RunResult run_arraysort(const std::string &keys, const std::string &dir,
                        std::vector<std::pair<std::string, std::string>> env = {},
                        int file_size_limit = -1) {
    RunOptions o;
    o.input = keys;
    o.cwd = dir;
    o.env = std::move(env);
    o.timeout_seconds = 30;
    // Without a limit the program runs directly, so its status and output are its own.
    if (file_size_limit < 0) return testsupport::run_program(program_path("arraysort"), o);
    // The limit makes writes fail with EFBIG instead of ending the program with SIGXFSZ.
    o.args = {"-c", "ulimit -f " + std::to_string(file_size_limit) + " && trap '' XFSZ && exec \"$0\"",
              program_path("arraysort")};
    // The shell gets the program path as $0; exec replaces the shell, so the status seen is the
    // program's. A limit of 0 lets no byte be written.
    return testsupport::run_program("/bin/sh", o);
}

// One failing scenario: file_size_limit is -1 for none, and path_shown is the file name the
// program must print in its error line.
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
        // Snapshot taken after setup, so the comparison covers exactly what the run changed.
        const std::vector<std::string> before = names_in(dir.path());
        const std::string old = dir.read("test.txt");
        RunResult r = run_arraysort(c.keys, dir.path(), c.env, c.file_size_limit);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        // Checked as a suffix of the output, since the menu and other earlier text come before it.
        const std::string error = kWriteStart + "ERROR! Cannot write File [" + c.path_shown +
                                  "]\n\n" + kPause + kMenu + kPause;
        // Guards the substr below, which would throw if the output were shorter than the expected
        // tail.
        ASSERT_GE(r.out.size(), error.size()) << r.out;
        EXPECT_EQ(r.out.substr(r.out.size() - error.size()), error);
        // Nothing new, nothing half-written, no temporary file left behind.
        EXPECT_EQ(names_in(dir.path()), before);
        EXPECT_EQ(dir.read("test.txt"), old);
    }
    // After the device case, /dev/full must still be a character device and not a regular file put
    // in its place.
    struct stat st;
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(ArraySortDataFile, DirectoryWithoutWriteAccessStillWritesAWritableFile) {
    // Permission bits do not stop the superuser, so the read-only directory would prove nothing.
    if (geteuid() == 0) GTEST_SKIP() << "directory permissions do not bind the superuser";
    TempDir dir;
    dir.write("test.txt", kOld);
    // With 0555 no entry can be created or renamed in the directory, while test.txt itself stays
    // writable; the write must then go into the existing file.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    RunResult r = run_arraysort("1x0k", dir.path());
    // Restored before any check so that the temporary directory can still be removed.
    chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(r.out, kMenu + kWriteStart + ">>Ready\n\n" + kPause + kMenu + kPause);
    EXPECT_NE(dir.read("test.txt"), kOld);
    // Exactly one entry: no leftover temporary file in the locked directory.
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
             // A mode different from a fresh file's; the check below requires the write to keep
             // it.
             chmod(d.file("test.txt").c_str(), 0640);
         },
         {"test.txt"}, "test.txt"},
        // The link stays a link; the file it names takes the values.
        {"name that links to a file elsewhere",
         [](const TempDir &d) {
             std::filesystem::create_directory(d.file("data"));
             d.write("data/real.txt", kOld);
             // The relative target is resolved from the link's own directory, so it names
             // dir/data/real.txt.
             std::filesystem::create_symlink("data/real.txt", d.file("test.txt"));
         },
         {"data", "test.txt"}, "data/real.txt"},
    };
    // A plain run in an empty directory gives the bytes every case must end with.
    TempDir reference;
    run_arraysort("1x0k", reference.path());
    const std::string values = reference.read("test.txt");
    // Ensures the reference run wrote real content; "longer old file" then only passes if the
    // longer old bytes are truncated away.
    ASSERT_EQ(values.size() > 200, true) << values;

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.setup(dir);
        struct stat before {};
        // For "new file" nothing exists yet, so its mode is not compared.
        bool existed = stat(dir.file(c.content_file).c_str(), &before) == 0;
        RunResult r = run_arraysort("1x0k", dir.path());
        EXPECT_EQ(r.out, kMenu + kWriteStart + ">>Ready\n\n" + kPause + kMenu + kPause);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(names_in(dir.path()), c.names_after);
        EXPECT_EQ(dir.read(c.content_file), values);
        struct stat after {};
        // stat follows the link, so for the link case this is the mode of data/real.txt.
        ASSERT_EQ(stat(dir.file(c.content_file).c_str(), &after), 0);
        if (existed) {
            // The mask drops the file type bits and compares permissions together with the setuid,
            // setgid and sticky bits.
            EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        }
        // Only the link case names a content file other than test.txt.
        if (std::string(c.content_file) != "test.txt") {
            struct stat link {};
            // lstat does not follow the link, so this sees the link itself.
            ASSERT_EQ(lstat(dir.file("test.txt").c_str(), &link), 0);
            EXPECT_TRUE(S_ISLNK(link.st_mode));
            // The target's directory must hold only the real file and nothing left over from the
            // write.
            EXPECT_EQ(names_in(dir.file("data")), std::vector<std::string>{"real.txt"});
        }
    }
}

}  // namespace
