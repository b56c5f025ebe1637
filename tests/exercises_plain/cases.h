// Tables of program runs over pipes: arguments, standard input, the exact standard output
// and exit status expected.
#ifndef TESTS_EXERCISES_PLAIN_CASES_H
#define TESTS_EXERCISES_PLAIN_CASES_H

#include <string>
#include <vector>

#include "run_program.h"

namespace plaintest {

// What the pause command shows over pipes, with the line end it writes after the key.
inline const std::string kPause = "Press any key to continue . . . \n";

struct ProgramCase {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    int status;
};

// Runs the built program with the given arguments and input (standard input closed after it).
testsupport::RunResult run_exercise(const std::string &program,
                                    const std::vector<std::string> &args = {},
                                    const std::string &input = "");

// Runs every case and compares output and status exactly; stderr must stay empty, so a
// sanitizer report fails the case too.
void expect_cases(const std::string &program, const std::vector<ProgramCase> &cases);

}  // namespace plaintest

#endif
