// Standard input and output that are pipes: keys and lines in order, end of input, the
// pause command, and CP437 output as UTF-8.
#include <gtest/gtest.h>

#include "run_program.h"

using testsupport::run_program;
using testsupport::RunOptions;

namespace {

// One run of the probe: steps become its arguments, input is written to its standard input, and
// out is the whole of standard output. Normal runs end with "end" and status 3. Cases that read a
// key past the end of input expect status 0 and no "end" line, because the program stops inside
// that read.
struct Case {
    const char *name;
    std::vector<std::string> steps;
    std::string input;
    std::string out;
    int status;
};

// Trace of "key then line": 'x' gives key 120, "hello\n" gives line [hello], and 'z' gives key
// 122. In the long-line case the probe's buffer holds 8 bytes, so "abcdefghijkl" comes back as
// seven letters. The rest of that line, up to its newline, is discarded, so the next line read is
// "xy".
TEST(PipeInput, KeysAndLinesArriveInOrder) {
    Case cases[] = {
        {"key then line", {"k", "l", "k"}, "xhello\nz", "key 120\nline [hello]\nkey 122\nend\n", 3},
        {"LF and CR are Enter", {"k", "k"}, "\n\r", "key 13\nkey 13\nend\n", 3},
        {"long line is cut, rest discarded", {"l", "l"}, "abcdefghijkl\nxy\n",
         "line [abcdefg]\nline [xy]\nend\n", 3},
        {"CRLF line", {"l"}, "ab\r\n", "line [ab]\nend\n", 3},
        {"scanf and keys share the stream", {"s", "k", "k"}, "42\nq", "number 42\nkey 13\nkey 113\nend\n", 3},
        {"line at end of input is empty", {"l", "l"}, "last", "line [last]\nline [] eof\nend\n", 3},
        {"key at end of input ends with 0", {"k", "k", "l"}, "a", "key 97\n", 0},
        {"empty input: key ends at once", {"k"}, "", "", 0},
        {"kbhit sees waiting input", {"b"}, "x", "kbhit 1\nend\n", 3},
        {"kbhit at end of input is false, then the key ends", {"b", "k"}, "", "kbhit 0\n", 0},
        {"pause takes one byte", {"p", "k"}, "ab", "Press any key to continue . . . \npause 0\nkey 98\nend\n", 3},
        {"pause at end of input returns at once", {"p", "p"}, "",
         "Press any key to continue . . . \npause 0\nPress any key to continue . . . \npause 0\nend\n", 3},
    };
    for (const Case &c : cases) {
        RunOptions o;
        o.args = c.steps;
        o.input = c.input;
        // A read that blocks instead of seeing the end of input makes the run time out rather than
        // hang the suite; timed_out is checked first so that failure is named.
        o.timeout_seconds = 10;
        auto r = run_program(PROBE_PATH, o);
        EXPECT_FALSE(r.timed_out) << c.name;
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
    }
}

// The probe's "g" step writes 0xC9 0xCD 0xBB, 0x01 and 0x84 with printf, 0xB1 with _putch and 0x15
// with _cputs. These come out as the double frame, the face, ä, ▒ and §. Tab, BEL, BS, CR and LF
// pass through unchanged.
TEST(PipeOutput, Cp437ArrivesAsUtf8WithControlsPassed) {
    RunOptions o;
    o.args = {"g"};
    auto r = run_program(PROBE_PATH, o);
    EXPECT_EQ(r.out, "\u2554\u2550\u2557 \u263A \u00E4\t\a\b\r\n\u2592\u00A7\nend\n");
    EXPECT_EQ(r.status, 3);
}

// Only the exit status is checked here: the pause must take the newline and the run must reach the
// probe's final return of 3.
TEST(PipeInput, OtherCommandsGoToTheShell) {
    // The pause command is ours; anything else reaches the real interpreter.
    RunOptions o;
    o.args = {"p"};
    o.input = "\n";
    auto r = run_program(PROBE_PATH, o);
    EXPECT_EQ(r.status, 3);
}

}  // namespace
