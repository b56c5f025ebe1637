// Data the programs write is never lost: a WRITE of arraysort that fails on the way leaves
// the data file as it was, one that succeeds replaces it whole, wherever it lives, without
// changing what the file is (its links, owner, permissions), and the solutions queens saves
// only ever add to what the solution file holds. A full disk, a pipe whose reader left and
// a file-size limit are reported, and no temporary file is left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <iostream>
#include <chrono>
#include <thread>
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

// The user an unprivileged run takes when the tests run as the superuser.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// Runs `program` with `keys`, drive C being `dir`; with `file_size_limit` the program runs
// under that limit of the file size (in 512-byte blocks), as on a full quota; `unprivileged`
// runs it as user nobody when the tests run as the superuser, whom permissions do not bind.
RunResult run_with_limit(const std::string &program, const std::string &keys,
                         const std::string &dir,
                         std::vector<std::pair<std::string, std::string>> env = {},
                         int file_size_limit = -1, bool unprivileged = false) {
    RunOptions o;
    o.input = keys;
    o.cwd = dir;
    o.env = std::move(env);
    o.timeout_seconds = 30;
    std::vector<std::string> command = {program_path(program)};
    if (unprivileged && geteuid() == 0)
        command.insert(command.begin(), {"/usr/bin/setpriv", "--reuid=" + std::to_string(kNobody),
                                         "--regid=" + std::to_string(kNogroup), "--clear-groups", "--"});
    // The program itself turns the limit's signal into a failed write.
    if (file_size_limit >= 0)
        command.insert(command.begin(),
                       {"/bin/sh", "-c", "ulimit -f " + std::to_string(file_size_limit) + " && exec \"$@\"", "sh"});
    o.args.assign(command.begin() + 1, command.end());
    return testsupport::run_program(command.front(), o);
}

RunResult run_arraysort(const std::string &keys, const std::string &dir,
                        std::vector<std::pair<std::string, std::string>> env = {},
                        int file_size_limit = -1, bool unprivileged = false) {
    return run_with_limit("arraysort", keys, dir, std::move(env), file_size_limit, unprivileged);
}

// A small tmpfs mounted for one test, filled to the last block by fill().
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::string &path) : path_(path) {
        std::filesystem::create_directory(path_);
        mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Writes a filler file until no block is left.
    void fill() const {
        int fd = open((path_ + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
        char block[512] = {};
        while (write(fd, block, sizeof block) > 0) {
        }
        while (write(fd, block, 1) > 0) {
        }
        close(fd);
    }

private:
    std::string path_;
    bool mounted_ = false;
};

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

// A directory path that leaves room for the name "t.txt" but not for a temporary name
// beside it (".t.txt." and six more characters) within the path length limit.
std::string near_limit_directory(const TempDir &d) {
    const std::size_t length = PATH_MAX - 1 - 10;
    std::string path = d.path();
    while (path.size() < length) {
        std::size_t segment = std::min<std::size_t>(200, length - path.size() - 1);
        if (length - path.size() - 1 - segment == 1) segment -= 1;  // no 0-length segment
        path += "/" + std::string(segment, 'd');
    }
    std::filesystem::create_directories(path);
    return path;
}

void own(const std::string &path, uid_t uid, gid_t gid, mode_t mode) {
    ASSERT_EQ(chown(path.c_str(), uid, gid), 0) << path;
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// A directory "sticky" open to all with the sticky bit, holding test.txt of the given owner
// and permissions; returns the directory.
std::string sticky_directory_with_data(const TempDir &d, uid_t uid, gid_t gid, mode_t mode) {
    std::filesystem::create_directory(d.file("sticky"));
    chmod(d.file("sticky").c_str(), 01777);
    d.write("sticky/test.txt", kOld);
    own(d.file("sticky/test.txt"), uid, gid, mode);
    return d.file("sticky");
}

TEST(ArraySortDataFile, SuccessfulWriteReplacesTheFileWhole) {
    const bool root = geteuid() == 0;
    struct Case {
        const char *name;
        // Prepares drive C (`d`) and returns the directory of drive D, or "" for none.
        std::function<std::string(const TempDir &d)> setup;
        std::string data;  // the data file, relative to drive C
        std::vector<std::string> others = {};  // further names that must show the values
        bool in_place = false;  // the file itself takes the values (the same inode)
        bool unprivileged = false;
        bool needs_root = false;  // the setup hands files to another user
    } cases[] = {
        {"new file", [](const TempDir &) { return ""; }, "test.txt"},
        {"longer old file",
         [](const TempDir &d) { d.write("test.txt", kOld + std::string(900, '7')); return ""; },
         "test.txt"},
        {"file with its own permissions",
         [](const TempDir &d) {
             d.write("test.txt", kOld);
             chmod(d.file("test.txt").c_str(), 0640);
             return "";
         },
         "test.txt"},
        // The link stays a link; the file it names takes the values.
        {"name that links to a file elsewhere",
         [](const TempDir &d) {
             std::filesystem::create_directory(d.file("data"));
             d.write("data/real.txt", kOld);
             std::filesystem::create_symlink("data/real.txt", d.file("test.txt"));
             return "";
         },
         "data/real.txt", {"test.txt"}},
        // Both names keep naming one file.
        {"file with a second hard link",
         [](const TempDir &d) {
             d.write("test.txt", kOld);
             std::filesystem::create_hard_link(d.file("test.txt"), d.file("other.txt"));
             return "";
         },
         "test.txt", {"other.txt"}, true},
        {"file of another owner",
         [](const TempDir &d) {
             d.write("test.txt", kOld);
             own(d.file("test.txt"), kNobody, kNogroup, 0646);
             return "";
         },
         "test.txt", {}, true, false, true},
        // A sticky directory lets nobody replace a file of another owner; writing it is allowed.
        {"sticky directory, file of another owner",
         [](const TempDir &d) { return sticky_directory_with_data(d, getuid(), getgid(), 0666); },
         "sticky/test.txt", {}, true, true, true},
        {"sticky directory, own file",
         [](const TempDir &d) {
             // The file belongs to whoever runs the program.
             return geteuid() == 0 ? sticky_directory_with_data(d, kNobody, kNogroup, 0644)
                                   : sticky_directory_with_data(d, getuid(), getgid(), 0644);
         },
         "sticky/test.txt", {}, false, true},
        {"directory without write access",
         [](const TempDir &d) {
             std::filesystem::create_directory(d.file("ro"));
             d.write("ro/test.txt", kOld);
             if (geteuid() == 0) {
                 own(d.file("ro/test.txt"), kNobody, kNogroup, 0644);
                 own(d.file("ro"), kNobody, kNogroup, 0555);
             } else {
                 chmod(d.file("ro").c_str(), 0555);
             }
             return d.file("ro");
         },
         "ro/test.txt", {}, true, true},
        {"path too long for a temporary name",
         [](const TempDir &d) {
             std::string dir = near_limit_directory(d);
             d.write(dir.substr(d.path().size() + 1) + "/t.txt", kOld);
             return dir;
         },
         "", {}, true},
        {"new file at a path too long for a temporary name",
         [](const TempDir &d) { return near_limit_directory(d); }, ""},
    };
    TempDir reference;
    run_arraysort("1x0k", reference.path());
    const std::string values = reference.read("test.txt");
    ASSERT_EQ(values.size() > 200, true) << values;

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needs_root && !root) {
            std::cerr << "not run without the superuser's rights: " << c.name << "\n";
            continue;
        }
        TempDir dir;
        chmod(dir.path().c_str(), 0755);  // an unprivileged run reaches its drives
        const std::string drive_d = c.setup(dir);
        std::vector<std::pair<std::string, std::string>> env;
        std::string keys = "1x0k";
        std::string data = c.data;
        if (!drive_d.empty()) {
            env.emplace_back("SUITE_DRIVE_D", drive_d);
            const std::string name = data.empty() ? "t.txt" : "test.txt";
            keys = "4d" + name + "\nx" + keys;
            if (data.empty()) data = drive_d.substr(dir.path().size() + 1) + "/" + name;
        }
        const std::string data_dir = std::filesystem::path(dir.file(data)).parent_path().string();
        std::vector<std::string> names_before = names_in(data_dir);
        const std::string data_name = std::filesystem::path(data).filename().string();
        if (std::find(names_before.begin(), names_before.end(), data_name) == names_before.end())
            names_before.push_back(data_name);
        std::sort(names_before.begin(), names_before.end());
        struct stat before {};
        bool existed = stat(dir.file(data).c_str(), &before) == 0;

        RunResult r = run_arraysort(keys, dir.path(), env, -1, c.unprivileged);
        const std::string done = kWriteStart + ">>Ready\n\n" + kPause + kMenu + kPause;
        ASSERT_GE(r.out.size(), done.size()) << r.out;
        EXPECT_EQ(r.out.substr(r.out.size() - done.size()), done);
        EXPECT_EQ(r.status, 0);
        // The values and nothing else: no temporary file beside the data.
        EXPECT_EQ(dir.read(data), values);
        for (const std::string &other : c.others) EXPECT_EQ(dir.read(other), values) << other;
        EXPECT_EQ(names_in(data_dir), names_before);
        struct stat after {};
        ASSERT_EQ(stat(dir.file(data).c_str(), &after), 0);
        if (existed) {
            EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(after.st_nlink, before.st_nlink);
            if (c.in_place) {
                EXPECT_EQ(after.st_ino, before.st_ino);
            }
        }
        for (const std::string &other : c.others) {
            struct stat o {};
            ASSERT_EQ(stat(dir.file(other).c_str(), &o), 0);
            EXPECT_EQ(o.st_ino, after.st_ino) << other << " no longer names the data file";
        }
        chmod(data_dir.c_str(), 0755);  // lets the temporary directory go
    }
}

// A device or a pipe takes the values as they come: a full device is a failed write, a pipe
// without a reader a file that cannot be opened; the name stays what it was, and the program
// neither waits for a reader nor dies.
TEST(ArraySortDataFile, DeviceAndPipeTargets) {
    struct Case {
        const char *name;
        std::function<void(const TempDir &)> setup;
        std::string shown;
        mode_t type;  // of what test.txt names afterwards
    } cases[] = {
        {"full device through a link",
         [](const TempDir &d) { std::filesystem::create_symlink("/dev/full", d.file("test.txt")); },
         kWriteStart + "ERROR! Cannot write File [C:\\test.txt]\n\n", S_IFCHR},
        {"pipe without a reader",
         [](const TempDir &d) { ASSERT_EQ(mkfifo(d.file("test.txt").c_str(), 0600), 0); },
         "ERROR! Cannot open File [C:\\test.txt]\n\n", S_IFIFO},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.setup(dir);
        RunResult r = run_arraysort("1x0k", dir.path());
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, kMenu + c.shown + kPause + kMenu + kPause);
        struct stat st {};
        ASSERT_EQ(stat(dir.file("test.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type);
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"test.txt"});
    }
}

// A full file system: WRITE reports it and keeps the old values, a saving queens run shows
// the message and goes on; the old content stays whole and nothing else is left.
TEST(FullFileSystem, WritesAreReportedAndNothingIsLost) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs the superuser";
    TempDir dir;
    SmallFileSystem fs(dir.file("fs"));
    ASSERT_TRUE(fs.mounted()) << "mount failed";
    const std::string drive = dir.file("fs");
    // Old content that fills its last block to the end, so any new byte needs a new block.
    const std::string old_values = kOld + std::string(4096 - kOld.size(), '9');
    const std::string old_solutions(4096, 's');
    dir.write("fs/test.txt", old_values);
    dir.write("fs/ndame.txt", old_solutions);
    fs.fill();

    RunResult a = run_arraysort("1x0k", drive);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, kMenu + kWriteStart + "ERROR! Cannot write File [C:\\test.txt]\n\n" + kPause +
                         kMenu + kPause);
    // Options: board 4 x 4, saving on; then one run.
    RunResult q = run_with_limit("queens", "o111113" "5" "cxxxxxx" "e", drive);
    EXPECT_FALSE(q.timed_out);
    EXPECT_EQ(q.status, 0);
    EXPECT_NE(q.out.find("Filename Error!"), std::string::npos) << q.out;
    EXPECT_NE(q.out.find("Cant write [C:\\ndame.txt]"), std::string::npos) << q.out;

    EXPECT_EQ(dir.read("fs/test.txt"), old_values);
    EXPECT_EQ(dir.read("fs/ndame.txt"), old_solutions);
    EXPECT_EQ(names_in(drive), (std::vector<std::string>{"filler", "ndame.txt", "test.txt"}));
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

// Saving into a pipe whose reader takes the first solution and leaves: the run goes on to
// its end and shows the message, and the reader got whole lines.
TEST(QueensSolutionFile, APipeWhoseReaderLeaves) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("ndame.txt").c_str(), 0600), 0);
    int reader = open(dir.file("ndame.txt").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::string got;
    std::thread take_first([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (got.find(">>>Solution [1] \n") == std::string::npos &&
               std::chrono::steady_clock::now() < end) {
            pollfd p = {reader, POLLIN, 0};
            char buf[64];  // little at a time: the rest stays unread in the pipe
            if (poll(&p, 1, 50) > 0) {
                ssize_t n = read(reader, buf, sizeof buf);
                if (n > 0) got.append(buf, static_cast<std::size_t>(n));
            }
        }
        close(reader);
    });
    // Options: board 12 x 12 (14,200 solutions), saving on; then one run to its end.
    RunResult r = run_with_limit("queens", "o11113" "5" "c", dir.path());
    take_first.join();
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Cant write [C:\\ndame.txt]"), std::string::npos);
    EXPECT_NE(r.out.find("14200"), std::string::npos) << "the run did not reach its end";
    EXPECT_EQ(got.substr(0, got.find(">>>Solution [1] \n") + 17),
              "12-DAMEN-PROBLEM\nAuthor : Quiben Drovanek\nVersion : 1.0\n\n"
              "[A12]   [B4]   [C11]   [D1]   [E10]   [F6]   [G3]   [H9]   [I2]   [J8]   [K5]   "
              "[L7]     >>>Solution [1] \n");
}

}  // namespace
