// What the platform's signal settings do for a program beside the terminal: a temporary file
// the platform was told of never outlives the program (a signal that ends the program
// removes it, while a file renamed into place stays), and a command the program starts gets
// SIGPIPE and SIGXFSZ as the program found them, not ignored as the program keeps them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/start.h"
#include "run_program.h"

using testsupport::TempDir;

namespace {

std::vector<std::string> names_in(const std::string &dir) {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    return names;
}

// In a child process: starts the platform, creates a temporary file in `dir`, optionally
// renames it to "kept" and tells the platform, then raises `sig`. Returns the wait status.
int child_raising(const std::string &dir, int sig, bool renamed) {
    pid_t pid = fork();
    if (pid == 0) {
        platform_start();
        std::string path = dir + "/.data.XXXXXX";
        std::vector<char> name(path.begin(), path.end());
        name.push_back('\0');
        int fd = platform_make_temporary(name.data());
        if (fd < 0) _exit(100);
        if (write(fd, "values", 6) != 6) _exit(101);
        if (renamed) {
            if (rename(name.data(), (dir + "/kept").c_str()) != 0) _exit(102);
            platform_forget_temporary();
        }
        raise(sig);
        _exit(103);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(TemporaryFile, AnEndingSignalRemovesIt) {
    const int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU, SIGABRT};
    for (int sig : signals) {
        SCOPED_TRACE(strsignal(sig));
        TempDir dir;
        int status = child_raising(dir.path(), sig, false);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_TRUE(names_in(dir.path()).empty());
    }
}

TEST(TemporaryFile, ARenamedFileStays) {
    TempDir dir;
    int status = child_raising(dir.path(), SIGTERM, true);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"kept"});
    EXPECT_EQ(dir.read("kept"), "values");
}

// The mask of ignored signals ("SigIgn:" in /proc/<pid>/status) in `status_text`.
unsigned long long ignored_mask(const std::string &status_text) {
    std::istringstream in(status_text);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("SigIgn:", 0) == 0) return std::strtoull(line.c_str() + 7, nullptr, 16);
    return ~0ull;
}

bool ignored(unsigned long long mask, int sig) { return (mask >> (sig - 1)) & 1u; }

TEST(WriteSignals, IgnoredByTheProgramButNotByTheCommandsItStarts) {
    TempDir dir;
    const std::string own = dir.file("own"), command = dir.file("command");
    pid_t pid = fork();
    if (pid == 0) {
        // As a shell starts a program; the test runner may have its own settings.
        signal(SIGPIPE, SIG_DFL);
        signal(SIGXFSZ, SIG_DFL);
        platform_start();
        std::ifstream self("/proc/self/status");
        std::ofstream(own) << self.rdbuf();
        int status = system(("cat /proc/self/status > " + command).c_str());
        _exit(status == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const unsigned long long program = ignored_mask(dir.read("own"));
    const unsigned long long started = ignored_mask(dir.read("command"));
    EXPECT_TRUE(ignored(program, SIGPIPE));
    EXPECT_TRUE(ignored(program, SIGXFSZ));
    EXPECT_FALSE(ignored(started, SIGPIPE));
    EXPECT_FALSE(ignored(started, SIGXFSZ));
}

}  // namespace
