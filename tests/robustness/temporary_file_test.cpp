// A temporary file the platform was told of never outlives the program: a signal that ends
// the program removes it, while a file that has been renamed into place stays.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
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

}  // namespace
