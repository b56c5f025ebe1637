// Every program of the suite over pipes with input it does not expect: nothing at all, a
// run cut off at any point, a line of 10,000 bytes, random bytes, and for triangle odd
// arguments. Each run must end in time, with its usual exit status, without a sanitizer
// report.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "program_list.h"
#include "run_program.h"

using testsupport::program_path;
using testsupport::RunOptions;
using testsupport::RunResult;
using testsupport::TempDir;

namespace {

// A program exits early on some of these inputs; the test must not die of the pipe.
const bool sigpipe_ignored = (signal(SIGPIPE, SIG_IGN), true);

struct Program {
    const char *name;
    std::vector<std::string> args;
    std::string script;     // the input of one complete, ordinary run
    int full_status;        // its status after the whole script
    std::set<int> statuses; // the statuses a run on arbitrary input may end with
    // The keys that bring the program to a line read, where a long line is text; without
    // them a long line reaches it as keys (or is its first line).
    std::string to_line_read = "";
};

// queens ends with 1 when 'e' reaches it during a calculation or in the options dialog.
const Program kPrograms[] = {
    {"queens", {}, "ce", 1, {0, 1}},
    {"arraysort", {}, "1x2x3xxx4qdata.txt\nx0k", 0, {0}, "4q"},
    {"quadratic", {}, "-3\n2\nk", 0, {0}},
    {"complexpolar", {}, "3\n4\nk", 0, {0}},
    {"formula", {}, "10\n1\nk", 0, {0}},
    {"divider", {}, "k", 0, {0}},
    {"userform", {}, "Doe John 42 12345\nRoe Jane 30 99999\nPoe Edgar 40 10115\nabcd", 0, {0}},
    {"userrecords", {}, "Ann Lee 1990\nBob Roe 1985\nCy Poe 2000\nabcde", 0, {0}},
    {"floatcast", {}, "7\nk-4\n0\n", 0, {0}},
    {"factrec", {}, "5\nk", 0, {0}},
    {"factloop", {}, "5\nk", 0, {0}},
    {"sqrttime", {}, "k", 0, {0}},
    {"chararrays", {}, "k", 0, {0}},
    {"switchcount", {}, "k", 0, {0}},
    {"slogan", {}, "abc", 0, {0}},
    {"hello", {}, "k", 0, {0}},
    {"charfilter", {}, "12,5\nk", 0, {0}},
    {"numorchar", {}, "5x\nx5\nend\n", 0, {0}},
    {"echoline", {}, "hello\nk", 0, {0}},
    {"scanecho", {}, "12\n3.5\nabc\nk", 0, {0}},
    {"triangle", {"3", "4", "5"}, "k", 0, {0}},
    {"convert", {}, "123abc\n-42\n3.25\nk", 0, {0}},
    {"heapbubble", {}, "kk", 0, {0}},
    {"addresses", {}, "k", 0, {0}},
    {"stackdemo", {}, "k", 0, {0}},
    {"hexvar", {}, "k", 0, {0}},
    {"arrayaddr", {}, "k", 0, {0}},
    {"nameprint", {}, "k", 0, {0}},
    {"callstruct", {}, "k", 0, {0}},
    {"callbyref", {}, "k", 0, {0}},
};

// Names the program in test output instead of a byte dump of the record.
void PrintTo(const Program &p, std::ostream *os) { *os << p.name; }


// Input as it reads in a failure message: printable bytes as they are, others escaped, and
// long runs shortened.
std::string shown(const std::string &input) {
    std::string s;
    for (unsigned char c : input.substr(0, 120)) {
        if (c >= 32 && c < 127) {
            s += static_cast<char>(c);
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            s += esc;
        }
    }
    if (input.size() > 120) s += "... (" + std::to_string(input.size()) + " bytes)";
    return s;
}

RunResult run(const std::string &name, const std::vector<std::string> &args,
              const std::string &input) {
    TempDir drive;  // drive C of the run: files the program writes land here
    RunOptions o;
    o.args = args;
    o.input = input;
    o.cwd = drive.path();
    o.env = {{"LC_ALL", "C.UTF-8"}, {"SUITE_DRIVE_Q", drive.path()}};
    o.timeout_seconds = 30;
    return testsupport::run_program(program_path(name), o);
}

bool sanitizer_report(const std::string &err) {
    return err.find("Sanitizer") != std::string::npos ||
           err.find("runtime error") != std::string::npos;
}

// Runs the program on `input` and checks that it ended in time, cleanly, with a status from
// `statuses`.
void expect_clean_end(const Program &p, const std::string &input, const std::set<int> &statuses,
                      const std::string &what) {
    RunResult r = run(p.name, p.args, input);
    SCOPED_TRACE(std::string(p.name) + ", " + what + ", input [" + shown(input) + "]");
    EXPECT_FALSE(r.timed_out);
    EXPECT_TRUE(statuses.count(r.status)) << "status " << r.status;
    EXPECT_FALSE(sanitizer_report(r.err)) << r.err;
}

// Fixed-seed random input: raw bytes, or bytes drawn mostly from what the programs parse
// (digits, signs, separators, letters, line ends) so that runs get past the first prompt.
std::string random_bytes(std::uint32_t seed, std::size_t length, bool texty) {
    static const char alphabet[] = "0123456789-+.,eE xqcon\n\n\r\t\xe0\x00\x1b";
    std::mt19937 gen(seed);
    std::string s;
    for (std::size_t i = 0; i < length; ++i) {
        std::uint32_t v = gen();
        if (texty && v % 8 != 0)
            s += alphabet[(v >> 8) % (sizeof alphabet - 1)];
        else
            s += static_cast<char>(v >> 24);
    }
    return s;
}

class Robustness : public ::testing::TestWithParam<Program> {};

TEST(RobustnessScripts, EveryProgramHasOne) {
    EXPECT_EQ(robustness::names_of(kPrograms), robustness::suite_programs());
}

TEST_P(Robustness, EmptyInputEndsAtOnce) {
    const Program &p = GetParam();
    expect_clean_end(p, "", {0}, "empty input");
}

TEST_P(Robustness, EndOfInputAtEveryPointOfARun) {
    const Program &p = GetParam();
    // Every prefix of a complete run: each one meets the end of input at another read.
    for (std::size_t cut = 0; cut < p.script.size(); ++cut)
        expect_clean_end(p, p.script.substr(0, cut), {0}, "cut at " + std::to_string(cut));
    expect_clean_end(p, p.script, {p.full_status}, "complete run");
}

TEST_P(Robustness, TenThousandByteLine) {
    const Program &p = GetParam();
    const std::string lines[] = {
        std::string(10000, 'x'),
        std::string(10000, '9'),
        "-" + std::string(9999, '1'),
        std::string(4999, '1') + "." + std::string(5000, '5'),
        std::string(10000, ' '),
        random_bytes(7, 10000, false),
    };
    for (const std::string &line : lines) {
        const std::string input = p.to_line_read + line;
        expect_clean_end(p, input + "\n" + p.script, p.statuses, "long line, then a run");
        expect_clean_end(p, input, p.statuses, "long line without a line end");
    }
}

TEST_P(Robustness, RandomBytes) {
    const Program &p = GetParam();
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        expect_clean_end(p, random_bytes(seed, 4096, false), p.statuses,
                         "raw bytes, seed " + std::to_string(seed));
        expect_clean_end(p, random_bytes(seed, 4096, true), p.statuses,
                         "text-like bytes, seed " + std::to_string(seed));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, Robustness, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program> &param) {
                             return std::string(param.param.name);
                         });

TEST(TriangleArguments, OddArgumentsEndNormally) {
    const std::string pause = "Press any key to continue . . . \n";
    const std::string huge_number(10000, '9');
    struct Case {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"", "", ""}, 0},
        {{"nan", "nan", "nan"}, 0},
        {{"NaN", "1", "1"}, 0},
        {{"inf", "inf", "inf"}, 0},
        {{"-inf", "3", "4"}, 0},
        {{"infinity", "3", "inf"}, 0},
        {{"1e999", "1e999", "1e999"}, 0},
        {{"1e-999", "1", "1"}, 0},
        {{"3e38", "4e38", "5e38"}, 0},
        {{"1e38", "1e38", "1e38"}, 0},
        {{"-0", "1", "1"}, 0},
        {{"0x1p3", "0x10", "0X1P-2"}, 0},
        {{huge_number, huge_number, huge_number}, 0},
        {{"1e" + huge_number, "-1e" + huge_number, "1e-" + huge_number}, 0},
        {{" 3", "4 ", "5abc"}, 0},
        {{"\xff\xfe", "\x1b[A", "3"}, 0},
        {{""}, 1},
        {{}, 1},
        {{"1", "1"}, 1},
        {{"1", "1", "1", "1"}, 1},
        {std::vector<std::string>(1000, "7"), 1},
    };
    for (const Case &c : cases) {
        std::string shown_args;
        for (const std::string &a : c.args) shown_args += "[" + shown(a) + "] ";
        SCOPED_TRACE("triangle " + shown_args);
        for (const std::string &input : {std::string(""), std::string("k")}) {
            RunResult r = run("triangle", c.args, input);
            EXPECT_FALSE(r.timed_out);
            EXPECT_EQ(r.status, c.status);
            EXPECT_FALSE(sanitizer_report(r.err)) << r.err;
            // Every way through the program ends with its pause.
            ASSERT_GE(r.out.size(), pause.size());
            EXPECT_EQ(r.out.substr(r.out.size() - pause.size()), pause);
        }
    }
}

}  // namespace
