// The text output exercises over pipes: exact text, one key per wait, end of input at
// every wait.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"


namespace {

struct Case {
    const char *program;
    const char *input;
    std::string out;
};

const std::string kSwitchcount =
    "1\n2\n3\n\t\tBitte einen String ihrer Wahl ausgeben\n4\n5\n6\n7\n"
    "\t\tBitte einen String ihrer Wahl ausgeben\n8\n9\n10\n";

TEST(TextOutput, ExactTextAndOneKeyPerWait) {
    const Case cases[] = {
        {"chararrays", "",
         "First Array: 1234567890\nSecond Array: 1234567890\nThird Array: 1234567890\n\n"
         "Press any key to continue . . . \n"},
        {"chararrays", "k",
         "First Array: 1234567890\nSecond Array: 1234567890\nThird Array: 1234567890\n\n"
         "Press any key to continue . . . \n"},
        {"switchcount", "", kSwitchcount},
        {"switchcount", "k", kSwitchcount},
        // Each line of the slogan needs the key after the line before it.
        {"slogan", "", "C\n"},
        {"slogan", "a", "C\nist die\n"},
        {"slogan", "ab", "C\nist die\nbeste Programmiersprache\n"},
        {"slogan", "abc", "C\nist die\nbeste Programmiersprache\n"},
        {"slogan", "\n\n\n", "C\nist die\nbeste Programmiersprache\n"},
        {"hello", "", "Hello World\n"},
        {"hello", " ", "Hello World\n"},
    };
    for (const Case &c : cases) {
        testsupport::expect_cases(c.program, {{std::string("[") + c.input + "]", {}, c.input, c.out, 0}});
    }
}

}  // namespace
