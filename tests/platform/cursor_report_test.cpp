// The start-up answers: the cursor position picked out of the input, the fence, and keys
// typed meanwhile kept in order.
#include "platform/cursor_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::CursorReport;

namespace {

// Each case feeds its reads in order, checks complete before finish and the rest after it; the
// position is zero-based, so "\x1b[12;5R" gives col 4 and row 11, and a 0;0 report is no position,
// its bytes going to typed_ahead with the keys.
TEST(CursorReport, FindsThePositionAndKeepsTypedKeys) {
    struct Case {
        std::vector<std::string> reads;
        bool complete, has_position;
        int col, row;
        std::string typed;
        const char *what;
    } cases[] = {
        {{"\x1b[12;5R\x1b[?62;22c"}, true, true, 4, 11, "", "both answers"},
        {{"ab\x1b[3;1Rc\x1b[?1;2c"}, true, true, 0, 2, "abc", "keys around the answers"},
        {{"\x1b[1", "2;", "5R\x1b", "[?6", "2c"}, true, true, 4, 11, "", "answers split across reads"},
        {{"\x1b[?62c"}, true, false, 0, 0, "", "no position report: fenced all the same"},
        {{"\x1b[A\x1b[25;80R\x1b[?1c"}, true, true, 79, 24, "\x1b[A", "an arrow typed meanwhile"},
        {{"\x1bOP\x1b[2;2R\x1b[?1c"}, true, true, 1, 1, "\x1bOP", "a function key typed meanwhile"},
        {{"\x1b[2;2R\x1b[?1cxy"}, true, true, 1, 1, "xy", "keys after the fence"},
        {{}, false, false, 0, 0, "", "no answer at all"},
        {{"q\x1b["}, false, false, 0, 0, "q\x1b[", "an unfinished sequence at the end is a key's"},
        {{"\x1b[0;0R\x1b[?1c"}, true, false, 0, 0, "\x1b[0;0R", "a nonsense position is not one"},
    };
    for (const Case &c : cases) {
        CursorReport r;
        for (const std::string &s : c.reads) r.feed(s);
        // Only the "\x1b[?...c" answer completes the report: without a position report it is
        // complete, with no answer or an unfinished sequence it is not.
        EXPECT_EQ(r.complete(), c.complete) << c.what;
        r.finish();
        EXPECT_EQ(r.has_position(), c.has_position) << c.what;
        if (c.has_position) {
            EXPECT_EQ(r.col(), c.col) << c.what;
            EXPECT_EQ(r.row(), c.row) << c.what;
        }
        EXPECT_EQ(r.typed_ahead(), c.typed) << c.what;
    }
}

}  // namespace
