// The formula programs over pipes: prompts, result formats and the arithmetic types, with
// numbers typed, unreadable and out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "run_program.h"

using testsupport::run;

namespace {

struct Case {
    const char *name;
    std::string input;
    std::string out;
};

void expect_runs(const char *program, const Case *begin, const Case *end) {
    std::vector<testsupport::ProgramCase> cases;
    for (const Case *c = begin; c != end; ++c) cases.push_back({c->name, {}, c->input, c->out, 0});
    testsupport::expect_cases(program, cases);
}

const std::string kQuadraticPrompts = "f(x)=xx+bx+c=0\n\nVariable b=\nVariable c=";

TEST(Quadratic, RootsForEachSignOfTheDiscriminant) {
    const Case cases[] = {
        {"two roots, larger first", "-3\n2\n", kQuadraticPrompts + "\n\nx1=2.000\nx2=1.000\n"},
        {"double root", "2\n1\n", kQuadraticPrompts + "\n\nx1=x2=-1.000\n"},
        {"no real root", "1\n1\n",
         kQuadraticPrompts + "\n\nEs gibt keine reelle Loesung dieser Gleichung! L={ }\n"},
        {"b zero", "0\n-4\n", kQuadraticPrompts + "\n\nx1=2.000\nx2=-2.000\n"},
        {"both on one line", "-3 2\n", kQuadraticPrompts + "\n\nx1=2.000\nx2=1.000\n"},
        {"fractions", "-0.3\n0.02\n", kQuadraticPrompts + "\n\nx1=0.200\nx2=0.100\n"},
        // A discriminant that is not a number fails all three comparisons.
        {"not a number", "nan\n1\n", kQuadraticPrompts + "\n\n<<<Error in Funktion Switch>>>\n"},
    };
    expect_runs("quadratic", std::begin(cases), std::end(cases));
}

TEST(Quadratic, UnreadableNumberCountsAsZeroAndNeverWaits) {
    const Case cases[] = {
        // b fails, the text stays and c fails on it too; the key wait takes its first byte.
        {"b unreadable", "abc\n", kQuadraticPrompts + "\n\nx1=x2=-0.000\n"},
        {"c unreadable", "-4\nz\n", kQuadraticPrompts + "\n\nx1=4.000\nx2=0.000\n"},
        {"b unreadable, c would be valid", "x\n-4\n", kQuadraticPrompts + "\n\nx1=x2=-0.000\n"},
    };
    expect_runs("quadratic", std::begin(cases), std::end(cases));
}

std::string polar(const std::string &z, const std::string &phase, const std::string &betrag) {
    return "z=a+jb\n\nWert fuer Variable a eingeben:Wert fuer Variable b eingeben:z=" + z +
           "Phase=" + phase + "Betrag=" + betrag;
}

// The text this machine's printf shows for the root of a negative number.
std::string nan_text() {
    volatile double negative = -2.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%f", static_cast<double>(static_cast<float>(std::sqrt(negative))));
    return buf;
}

TEST(ComplexPolar, PhaseAndMagnitudeInSinglePrecision) {
    const Case cases[] = {
        // The float angle differs from 53.1301023... in the last digits.
        {"3+j4", "3\n4\n", polar("3+j4", "53.130100", "5.000000")},
        {"1+j1", "1\n1\n", polar("1+j1", "45.000000", "1.414214")},
        {"negative real axis", "-1\n0\n", polar("-1+j0", "180.000000", "1.000000")},
        {"negative imaginary axis", "0\n-1\n", polar("0+j-1", "-90.000000", "1.000000")},
        {"origin", "0\n0\n", polar("0+j0", "0.000000", "0.000000")},
        {"minus sign after the j", "3\n-4\n", polar("3+j-4", "-53.130100", "5.000000")},
        {"largest exact sum of squares", "32767\n32767\n",
         polar("32767+j32767", "45.000000", "46339.535156")},
    };
    expect_runs("complexpolar", std::begin(cases), std::end(cases));
}

TEST(ComplexPolar, SumOfSquaresWrapsAroundIn32Bits) {
    const Case cases[] = {
        // 2 * 32768^2 = 2^31 wraps to the most negative int.
        {"sum of 2^31", "32768\n32768\n", polar("32768+j32768", "45.000000", nan_text())},
        {"sum of 3.2 * 10^9", "-40000\n40000\n", polar("-40000+j40000", "135.000000", nan_text())},
        // 5 * 10^9 wraps past 2^32 to a positive 705032704.
        {"sum past 2^32", "50000\n50000\n", polar("50000+j50000", "45.000000", "26552.451172")},
        // Numbers past the int range saturate; (2^31 - 1)^2 + (-2^31)^2 leaves 1 modulo 2^32.
        {"saturated input", "99999999999\n-99999999999\n",
         polar("2147483647+j-2147483648", "-45.000000", "1.000000")},
    };
    expect_runs("complexpolar", std::begin(cases), std::end(cases));
}

TEST(ComplexPolar, UnreadableNumberCountsAsZero) {
    const Case cases[] = {
        {"a unreadable", "x\n5\n", polar("0+j0", "0.000000", "0.000000")},
        {"b unreadable", "5\n?\n", polar("5+j0", "0.000000", "5.000000")},
    };
    expect_runs("complexpolar", std::begin(cases), std::end(cases));
}

const std::string kFormulaPrompts = "c=a-(4,5*b)-(b*10,2)\n\nVariable a eingeben\na=Variable b eingeben\nb=";

TEST(Formula, ParenthesisedPairsTakeTheirRightHandValue) {
    const Case cases[] = {
        {"a=10 b=1", "10\n1\n", kFormulaPrompts + "\nc=3.000000"},
        {"a=0 b=0", "0\n0\n", kFormulaPrompts + "\nc=-2.000000"},
        {"a=1.5 b=-0.5", "1.5\n-0.5\n", kFormulaPrompts + "\nc=2.000000"},
        // 2^24 + 1 has no float: a reads as 2^24, where double arithmetic would give 16777215.
        {"a beyond float precision", "16777217\n0\n", kFormulaPrompts + "\nc=16777214.000000"},
        {"a unreadable", "a\n", kFormulaPrompts + "\nc=-2.000000"},
    };
    expect_runs("formula", std::begin(cases), std::end(cases));
}

TEST(Divider, SevenLoadsAndOneKey) {
    const std::string lines =
        "U2.1 = 0.000 Volt \n\nU2.2 = 0.833 Volt \n\nU2.3 = 3.333 Volt \n\n"
        "U2.4 = 4.762 Volt \n\nU2.5 = 4.975 Volt \n\nU2.6 = 4.998 Volt \n\n"
        "U2.7 = 5.000 Volt \n\n";
    const Case cases[] = {
        {"a key ends it", "x", lines},
        {"end of input ends it", "", lines},
    };
    expect_runs("divider", std::begin(cases), std::end(cases));
}

}  // namespace
