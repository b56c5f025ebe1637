// Running the exercise programs for the table tests.
#include "cases.h"

#include <gtest/gtest.h>

namespace plaintest {

testsupport::RunResult run_exercise(const std::string &program,
                                    const std::vector<std::string> &args,
                                    const std::string &input) {
    // Arguments and input go into the run options; the rest of the options keep their defaults.
    testsupport::RunOptions o;
    o.args = args;
    o.input = input;
    // A run longer than 20 seconds comes back with timed_out set, which expect_cases reports.
    o.timeout_seconds = 20;
    return testsupport::run_program(testsupport::program_path(program), o);
}

void expect_cases(const std::string &program, const std::vector<ProgramCase> &cases) {
    for (const ProgramCase &c : cases) {
        // Labels every failure with program and case name; the EXPECT checks go on, so one run
        // reports all of its mismatches.
        SCOPED_TRACE(program + ": " + c.name);
        auto r = run_exercise(program, c.args, c.input);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, "");
    }
}

}  // namespace plaintest
