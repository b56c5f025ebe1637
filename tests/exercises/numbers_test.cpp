// The integer, factorial and timing exercises over pipes: exact output and status for
// each input, wrap-around products, unreadable and over-long numbers, end of input.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "run_program.h"

using testsupport::run;
using testsupport::RunResult;

namespace {

struct Case {
    const char *input;
    std::string out;
};

const std::string kPrompt = "BITTE ZAHL EINGEBEN\n\nZahl=";

// Runs floatcast on each case's input; each ends normally.
template <std::size_t N>
void expect_floatcast(const Case (&cases)[N]) {
    std::vector<testsupport::ProgramCase> runs;
    for (const Case &c : cases) runs.push_back({c.input, {}, c.input, c.out, 0});
    testsupport::expect_cases("floatcast", runs);
}

std::string halves(const char *whole, const char *floating) {
    return std::string("\nfzahl2=") + whole + "\nfzahl2p=" + floating + "\nfzahl2l=" + whole +
           "\nfzahl2ul=" + whole;
}

TEST(Floatcast, ShowsTheFourHalvesOfPositiveNumbersUntilZero) {
    // Piped, the line end after a number is the key that ends the display.
    const Case cases[] = {
        {"7\n0\n", kPrompt + halves("3.000000", "3.500000") + kPrompt},
        {"1\n0\n", kPrompt + halves("0.000000", "0.500000") + kPrompt},
        {"+5\n0\n", kPrompt + halves("2.000000", "2.500000") + kPrompt},
        // Single precision holds neither 1073741823 nor 1073741823.5.
        {"2147483647\n0\n", kPrompt + halves("1073741824.000000", "1073741824.000000") + kPrompt},
        // A number past the int range reads as the largest int.
        {"99999999999\n0\n", kPrompt + halves("1073741824.000000", "1073741824.000000") + kPrompt},
        {"-4\n0\n", kPrompt + kPrompt},
        {"0\n", kPrompt},
        {"7\n1\n0\n",
         kPrompt + halves("3.000000", "3.500000") + kPrompt + halves("0.000000", "0.500000") + kPrompt},
        {"  7 0", kPrompt + halves("3.000000", "3.500000") + kPrompt},
    };
    expect_floatcast(cases);
}

TEST(Floatcast, DropsAnUnreadableLineAndAsksAgain) {
    const Case cases[] = {
        {"abc\n0\n", kPrompt + kPrompt},
        {"abc\n7\n0\n", kPrompt + kPrompt + halves("3.000000", "3.500000") + kPrompt},
        {"-\n0\n", kPrompt + kPrompt},
        // The number is shown, its key is the 'a', and the rest of the line is dropped.
        {"12abc\n0\n", kPrompt + halves("6.000000", "6.000000") + kPrompt + kPrompt},
        // After a shown number an unreadable line must not bring the old number back.
        {"7\nxyz\n0\n", kPrompt + halves("3.000000", "3.500000") + kPrompt + kPrompt},
    };
    expect_floatcast(cases);
}

TEST(Floatcast, EndsAtEndOfInputWherever) {
    const Case cases[] = {
        {"", kPrompt},
        {"7", kPrompt + halves("3.000000", "3.500000")},
        {"7\n", kPrompt + halves("3.000000", "3.500000") + kPrompt},
        {"-4\n", kPrompt + kPrompt},
        {"abc", kPrompt + kPrompt},
    };
    expect_floatcast(cases);
}

struct FactorialCase {
    const char *input;
    const char *factrec;   // what follows "n Fakultaet="
    const char *factloop;  // what follows "n Fakultaet= "
};

// Runs both factorial programs on one input and checks each one's whole output and status.
void expect_both_factorials(const FactorialCase &c) {
    auto rec = run("factrec", c.input);
    EXPECT_FALSE(rec.timed_out) << c.input;
    EXPECT_EQ(rec.out, std::string("n Fakultaet=") + c.factrec) << c.input;
    EXPECT_EQ(rec.status, 0) << c.input;

    auto loop = run("factloop", c.input);
    EXPECT_FALSE(loop.timed_out) << c.input;
    EXPECT_EQ(loop.out, std::string("n Fakultaet= ") + c.factloop) << c.input;
    EXPECT_EQ(loop.status, 0) << c.input;
}

TEST(Factorials, RecursiveAndLoopResultsWithWrapAround) {
    const FactorialCase cases[] = {
        {"0\n", "n!=1", "n!=1"},
        {"1\n", "n!=1", "n!=1"},
        {"2\n", "n!=2", "n!=2"},
        {"12\n", "n!=479001600", "n!=479001600"},
        {"13\n", "n!=1932053504", "n!=1932053504"},
        {"17\n", "", "n!=-288522240"},
        // 33! wraps to the smallest int, 34! is the first to wrap to 0.
        {"33\n", "", "n!=-2147483648"},
        {"34\n", "", "n!=0"},
        {"1000\n", "", "n!=0"},
        {"2147483647\n", "", "n!=0"},
        {"99999999999\n", "", "n!=0"},
        {"-1\n", "ERROR! faculty is denfined for n>=0!", "n! is definiert fuer n>=0!"},
        {"-2147483648\n", "ERROR! faculty is denfined for n>=0!", "n! is definiert fuer n>=0!"},
        {"-99999999999\n", "ERROR! faculty is denfined for n>=0!", "n! is definiert fuer n>=0!"},
        // An unreadable number counts as 0; its first character is the key that ends the run.
        {"abc\n", "n!=1", "n!=1"},
        {"  5  \n", "n!=120", "n!=120"},
    };
    for (const FactorialCase &c : cases) expect_both_factorials(c);
}

TEST(Factorials, EndAtEndOfInputAtThePromptAndAtTheKey) {
    const FactorialCase cases[] = {
        {"", "n!=1", "n!=1"},
        {"12", "n!=479001600", "n!=479001600"},
    };
    for (const FactorialCase &c : cases) expect_both_factorials(c);
}

TEST(Sqrttime, SilentRunThenEveryRootThenThePause) {
    for (const char *input : {"", "x"}) {
        auto r = run("sqrttime", input);
        ASSERT_FALSE(r.timed_out) << input;
        EXPECT_EQ(r.status, 0) << input;

        const std::string header =
            "<<<TIME CALCULATION>>>\n\nHow long does it take to calculate 10000 sqrt?\n\n";
        ASSERT_EQ(r.out.compare(0, header.size(), header), 0) << r.out.substr(0, 200);
        std::string rest = r.out.substr(header.size());

        std::smatch m;
        // The first run prints nothing, so its timing follows the header directly.
        ASSERT_TRUE(std::regex_search(rest, m, std::regex("^difftime1=[0-9]+\\.000 seconds")))
            << rest.substr(0, 200);
        rest = m.suffix();

        const std::regex root("^Sulution of sqrt\\(([0-9]+)\\)=([0-9]+\\.[0-9]{3})\n\n");
        for (int i = 1; i <= 10000; ++i) {
            ASSERT_TRUE(std::regex_search(rest, m, root)) << "root " << i << ": " << rest.substr(0, 80);
            EXPECT_EQ(std::stoi(m[1]), i);
            // Three decimals of a single-precision root: half a thousandth plus the float's error.
            EXPECT_NEAR(std::stod(m[2]), std::sqrt(static_cast<double>(i)), 0.00051) << i;
            rest = m.suffix();
        }

        ASSERT_TRUE(std::regex_search(rest, m, std::regex("^difftime2=[0-9]+\\.000 seconds\n\n")))
            << rest.substr(0, 200);
        EXPECT_EQ(std::string(m.suffix()), "Press any key to continue . . . \n");
    }
}

TEST(Sqrttime, LastRootLineIsTheRootOfTenThousand) {
    auto r = run("sqrttime", "");
    EXPECT_NE(r.out.find("Sulution of sqrt(10000)=100.000\n\ndifftime2="), std::string::npos);
    EXPECT_NE(r.out.find("Sulution of sqrt(2)=1.414\n\n"), std::string::npos);
}

}  // namespace
