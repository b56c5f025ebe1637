// Runs one of the programs under test over pipes with the locale the tests rely on.
#ifndef TESTS_CONSOLE_PROGRAMS_A_PROGRAM_H
#define TESTS_CONSOLE_PROGRAMS_A_PROGRAM_H

#include <string>
#include <utility>
#include <vector>

#include "run_program.h"

namespace programs_a {

inline testsupport::RunResult run(const std::string &program, const std::string &input,
                                  const std::string &cwd = {},
                                  std::vector<std::pair<std::string, std::string>> env = {}) {
    testsupport::RunOptions o;
    o.input = input;
    o.cwd = cwd;
    o.env = std::move(env);
    o.env.emplace_back("LC_ALL", "C.UTF-8");
    o.timeout_seconds = 20;
    return testsupport::run_program(testsupport::program_path(program), o);
}

}  // namespace programs_a

#endif
