// Runs a program of the suite as a child process with pipes: given arguments, standard
// input, environment additions and working directory; collects standard output and status.
// Tables of runs are compared by expect_cases, the one loop every pipe test uses.
#ifndef TESTS_SUPPORT_RUN_PROGRAM_H
#define TESTS_SUPPORT_RUN_PROGRAM_H

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct RunResult {
    std::string out;      // standard output, byte for byte
    std::string err;      // standard error
    int status = -1;      // exit status, or 128 + signal
    bool timed_out = false;
};

struct RunOptions {
    std::vector<std::string> args;                            // after the program name
    std::string input;                                        // fed to standard input, then closed
    std::vector<std::pair<std::string, std::string>> env;     // set (or, with empty value, unset)
    std::string cwd;                                          // empty: the test's own
    double timeout_seconds = 20;
};

// The path of a built program: $SUITE_BIN/<name>.
std::string program_path(const std::string &name);

RunResult run_program(const std::string &path, const RunOptions &options = {});

// Runs the built program `name` ($SUITE_BIN/<name>) with `input` on standard input, in `cwd`
// (empty: the test's own) with `env` added, after `args`.
RunResult run(const std::string &name, const std::string &input = "", const std::string &cwd = "",
              const std::vector<std::pair<std::string, std::string>> &env = {},
              const std::vector<std::string> &args = {});

// What the pause command shows over pipes, with the line end it writes after the key.
inline const std::string kPause = "Press any key to continue . . . \n";

// One run of a table: its name in a failure, the arguments, standard input, and the exact
// standard output and exit status expected.
struct ProgramCase {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    int status = 0;
};

// Runs every case of the built program `name` and compares output and status exactly;
// standard error must stay empty, so a sanitizer report fails the case too.
void expect_cases(const std::string &program, const std::vector<ProgramCase> &cases);

// The path of a built shared library of the suite: beside the programs' directory.
std::string library_path(const std::string &file_name);

// The names a shared library exports (its dynamic symbol table's defined symbols), sorted.
std::vector<std::string> exported_symbols(const std::string &library);

// A fresh empty directory under the system's temporary directory, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }
    std::string read(const std::string &name) const;
    void write(const std::string &name, const std::string &content) const;

private:
    std::string path_;
};

}  // namespace testsupport

#endif
