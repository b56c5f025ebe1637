// Running the exercise programs for the table tests.
#include "program_cases.h"

#include <gtest/gtest.h>

namespace plaintest {

void expect_cases(const std::string &program, const std::vector<ProgramCase> &cases) {
    for (const ProgramCase &c : cases) {
        SCOPED_TRACE(program + ": " + c.name);
        auto r = testsupport::run(program, c.input, "", {}, c.args);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, "");
    }
}

}  // namespace plaintest
