// triangle with its sides on the command line, and convert with its text and number
// conversions, over pipes.
#include <gtest/gtest.h>

#include "run_program.h"

using testsupport::expect_cases;
using testsupport::kPause;
using testsupport::ProgramCase;

namespace {

// Each case is read as a label, the command-line sides, piped input, the whole expected output and
// the exit status; a wrong count of sides ends with status 1, while a side of zero or less still
// ends with 0.
TEST(Triangle, ClassifiesItsThreeSides) {
    // Every message is followed by a blank line and the pause prompt, so each expected text is
    // built from the message plus kPause.
    const std::string equilateral = "Dreieck ist gleichseitig!\n\n" + kPause;
    const std::string isosceles = "Dreieck ist gleichschenklig!\n\n" + kPause;
    const std::string right = "Dreieck ist rechtwinklig!\n\n" + kPause;
    const std::string other = "Es ist ein beliebiges Dreieck!\n\n" + kPause;
    const std::string bad_side = "Parameterfehler! Mindestens 1 Parameter ist <=(0)!\n\n" + kPause;
    const std::string bad_count = "Parameterfehler! Bitte 3 Parameter eingeben!\n\n" + kPause;
    // Right angles are found in any order of the sides: 3 4 5 and 5 3 4 both give 9 + 16 = 25. For
    // 0.3 0.4 0.5 the case expects the squares not to compare exactly equal, so the general
    // message shows instead.
    expect_cases("triangle", {
        {"3 3 3", {"3", "3", "3"}, "", equilateral, 0},
        {"3 3 4", {"3", "3", "4"}, "", isosceles, 0},
        {"3 4 3", {"3", "4", "3"}, "", isosceles, 0},
        {"4 3 3", {"4", "3", "3"}, "", isosceles, 0},
        {"3 4 5", {"3", "4", "5"}, "", right, 0},
        {"4 5 3", {"4", "5", "3"}, "", right, 0},
        {"5 3 4", {"5", "3", "4"}, "", right, 0},
        {"6 8 10", {"6", "8", "10"}, "", right, 0},
        {"0.3 0.4 0.5 misses exact equality", {"0.3", "0.4", "0.5"}, "", other, 0},
        {"2 3 4", {"2", "3", "4"}, "", other, 0},
        {"1 2 10 is not checked for closing", {"1", "2", "10"}, "", other, 0},
        {"0 1 1", {"0", "1", "1"}, "", bad_side, 0},
        {"2 -1 2", {"2", "-1", "2"}, "", bad_side, 0},
        {"x 1 1: no leading number is 0", {"x", "1", "1"}, "", bad_side, 0},
        {"0 0 0 is checked before equality", {"0", "0", "0"}, "", bad_side, 0},
        {"atof syntax: blanks, sign, exponent, tail", {" +3e0", "3.0abc", "0.3e1"}, "", equilateral, 0},
        {"sides beyond float are infinite", {"1e40", "1e40", "1e40"}, "", equilateral, 0},
        {"sides beyond double are infinite too", {"1e999", "1e999", "1e999"}, "", equilateral, 0},
        {"hexadecimal is no number", {"3", "4", "0x5"}, "", bad_side, 0},
        {"hexadecimal reads its leading 0 only", {"0x3", "0X3", "0x3p0"}, "", bad_side, 0},
        {"inf is no number", {"inf", "1", "1"}, "", bad_side, 0},
        {"infinity is no number", {"2", "-infinity", "2"}, "", bad_side, 0},
        {"nan is no number", {"nan", "nan", "nan"}, "", bad_side, 0},
        {"point forms and bare exponents", {".5e1", "5.", "5e"}, "", equilateral, 0},
        {"exponent sign without digits", {"5e+", "  +5.0E-", "\t4"}, "", isosceles, 0},
        {"two arguments", {"1", "1"}, "", bad_count, 1},
        {"four arguments", {"3", "3", "3", "3"}, "", bad_count, 1},
        {"no arguments", {}, "", bad_count, 1},
        {"pause takes one key", {"3", "3", "3"}, "k", equilateral, 0},
    });
}

// Reads a string, an integer and a double from piped input, and checks each conversion line of the
// output.
TEST(Convert, ShowsTheStandardConversions) {
    // The three prompts run together because the piped answers do not appear in the output.
    const std::string prompts =
        "\nPlease Input String:\nPlease Input Integer:\nPlease Input Double:\n\n";
    // Builds the whole expected output from the six shown values, in the order the program prints
    // them, ending with a blank line and the pause prompt.
    auto shown = [&](const std::string &f, const std::string &atoi, const std::string &atol,
                     const std::string &itoa, const std::string &gcvt, const std::string &spr) {
        // The atof value is shown in single precision with two decimals. For example, 123456789
        // has no exact float, so the nearest one, 123456792, is shown. Likewise 99999999999 shows
        // as 99999997952.
        return prompts + "Float(atof)=" + f + "\nInteger(atoi)=" + atoi +
               "\nLong Integer(atol)=" + atol + "\nSring(itoa)=" + itoa +
               "\nString2(_gcvt)=" + gcvt + "\nString2(sprintf)=" + spr + "\n\n" + kPause;
    };
    // A line longer than the buffer is cut and its rest dropped: the 99 after the cut is not
    // read as the integer.
    const std::string long_text = std::string(111, 'x') + "99";
    // The itoa and sprintf columns follow the integer input, and the _gcvt column follows the
    // double. That is why a failed integer read leaves 0, "0." and 0.
    expect_cases("convert", {
        {"single precision of 123456789", {}, "123456789\n5\n2.5\n",
         shown("123456792.00", "123456789", "123456789", "5", "2.5", "5"), 0},
        {"number with a tail, whole double", {}, "3.75xyz\n-42\n42\n",
         shown("3.75", "3", "3", "-42", "42.", "-42"), 0},
        {"text without a number, small plain double", {}, "abc\n0\n0.001234\n",
         shown("0.00", "0", "0", "0", "0.001234", "0"), 0},
        {"large double in exponent form", {}, "1\n1\n12345678901234\n",
         shown("1.00", "1", "1", "1", "1.23456789e+13", "1"), 0},
        {"small double in exponent form", {}, "1\n1\n0.00001234\n",
         shown("1.00", "1", "1", "1", "1.234e-05", "1"), 0},
        {"ten significant digits", {}, "1\n1\n3.14159265358979\n",
         shown("1.00", "1", "1", "1", "3.141592654", "1"), 0},
        {"failed integer read fails the double too", {}, "7\nabc\n1.5\n",
         shown("7.00", "7", "7", "0", "0.", "0"), 0},
        {"end of input", {}, "", shown("0.00", "0", "0", "0", "0.", "0"), 0},
        {"overflowing numbers saturate", {}, "99999999999\n99999999999\n1e400\n",
         shown("99999997952.00", "2147483647", "2147483647", "2147483647", "inf", "2147483647"), 0},
        {"negative overflow saturates", {}, "-99999999999\n-99999999999\n-1e400\n",
         shown("-99999997952.00", "-2147483648", "-2147483648", "-2147483648", "-inf",
               "-2147483648"), 0},
        {"text beyond float is infinite", {}, "1e300\n0\n0\n",
         shown("inf", "1", "1", "0", "0.", "0"), 0},
        {"over-long text is cut", {}, long_text + "\n7\n1.5\n",
         shown("0.00", "0", "0", "7", "1.5", "7"), 0},
    });
}

// The text goes through the decimal syntax alone; atoi and atol read their own digits.
TEST(Convert, TextConversionReadsTheDecimalSyntaxOnly) {
    // Holds the string input with its expected atof and atoi text. atol is expected to match atoi.
    struct Case {
        // The atoi column stops at the first character that is not a digit. For example, "2E2"
        // gives 200.00 for atof but 2 for atoi, and "1e-999" underflows to 0.00 while atoi still
        // reads 1.
        std::string text, atof, atoi;
    } cases[] = {
        {"  -2.5e1", "-25.00", "-2"},
        {"\t+7", "7.00", "7"},
        {"1e", "1.00", "1"},
        {"1e+", "1.00", "1"},
        {"2E2", "200.00", "2"},
        {"1.5e-1", "0.15", "1"},
        {".5", "0.50", "0"},
        {"5.", "5.00", "5"},
        {"-.25", "-0.25", "0"},
        {"+.e1", "0.00", "0"},
        {".", "0.00", "0"},
        {"-", "0.00", "0"},
        {"0x5", "0.00", "0"},
        {"0x1p4", "0.00", "0"},
        {"inf", "0.00", "0"},
        {"-infinity", "0.00", "0"},
        {"nan", "0.00", "0"},
        {"nan(1)", "0.00", "0"},
        {"1e999", "inf", "1"},
        {"-1e999", "-inf", "-1"},
        {"1e-999", "0.00", "1"},
    };
    const std::string prompts =
        "\nPlease Input String:\nPlease Input Integer:\nPlease Input Double:\n\n";
    // Collects one run per case so that every case is checked in a single expect_cases call.
    std::vector<ProgramCase> runs;
    for (const Case &c : cases) {
        // The integer and double inputs are both 0, so the last three lines are fixed at 0, "0."
        // and 0. Only the string conversions vary from case to case.
        runs.push_back({c.text, {}, c.text + "\n0\n0\n",
                        prompts + "Float(atof)=" + c.atof + "\nInteger(atoi)=" + c.atoi +
                            "\nLong Integer(atol)=" + c.atoi +
                            "\nSring(itoa)=0\nString2(_gcvt)=0.\nString2(sprintf)=0\n\n" + kPause,
                        0});
    }
    expect_cases("convert", runs);
}

}  // namespace
