// Tables of program runs over pipes: arguments, standard input, the exact standard output
// and exit status expected.
#ifndef TESTS_EXERCISES_PROGRAM_CASES_H
#define TESTS_EXERCISES_PROGRAM_CASES_H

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

// Runs every case and compares output and status exactly; stderr must stay empty, so a
// sanitizer report fails the case too.
void expect_cases(const std::string &program, const std::vector<ProgramCase> &cases);

}  // namespace plaintest

#endif
