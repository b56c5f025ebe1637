// Checks of a whole screen and waits for the cursor, shared by the programs' terminal tests.
#ifndef TESTS_HARNESS_SCREEN_CHECKS_H
#define TESTS_HARNESS_SCREEN_CHECKS_H

#include <gtest/gtest.h>

#include <clocale>
#include <regex>
#include <string>
#include <vector>

#include "pty_harness.h"

namespace pty {

// A test that reads screens: the test's own text functions work in UTF-8, as the screens do.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { std::setlocale(LC_ALL, "C.UTF-8"); }
};

inline std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The whole screen: the given rows from the top (without trailing blanks), blank below them.
inline ::testing::AssertionResult screen_is(const PtySession &s, const std::vector<std::string> &rows) {
    for (int r = 0; r < s.rows(); ++r) {
        std::string want = r < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r)] : "";
        if (trimmed(s.row_text(r)) != want) {
            return ::testing::AssertionFailure() << "row " << r << " is [" << trimmed(s.row_text(r))
                                                 << "], expected [" << want << "]\n" << s.dump();
        }
    }
    return ::testing::AssertionSuccess();
}

// The whole screen: each row matches its pattern (an ECMAScript regex over the row without
// trailing blanks); rows past the list are blank.
inline ::testing::AssertionResult screen_matches(const PtySession &s, const std::vector<std::string> &rows) {
    for (int r = 0; r < s.rows(); ++r) {
        std::string want = r < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r)] : "";
        std::string got = trimmed(s.row_text(r));
        if (!std::regex_match(got, std::regex(want))) {
            return ::testing::AssertionFailure() << "row " << r << " is [" << got << "], expected ["
                                                 << want << "]\n" << s.dump();
        }
    }
    return ::testing::AssertionSuccess();
}

// Waits until the cursor stands at (col, row): the program then waits there for input.
inline ::testing::AssertionResult wait_cursor(PtySession &s, int col, int row, double timeout = -1) {
    return s.wait_until([&] { auto c = s.cursor(); return c.col == col && c.row == row; },
                        "cursor at (" + std::to_string(col) + "," + std::to_string(row) + ")", timeout);
}

}  // namespace pty

#endif
