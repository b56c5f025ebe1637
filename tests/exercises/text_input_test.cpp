// The text input programs over pipes: charfilter, numorchar, echoline and scanecho, with
// over-long lines and words, characters above 127 and end of input.
#include <gtest/gtest.h>

#include "run_program.h"

using testsupport::expect_cases;
using testsupport::kPause;
using testsupport::ProgramCase;

namespace {

// Appends `s` to itself `times` times, so a zero or negative count gives an empty string;
// repeat("48;", 109) builds the echo of 109 zeros.
std::string repeat(const std::string &s, int times) {
    std::string r;
    for (int i = 0; i < times; ++i) r += s;
    return r;
}

// Everything charfilter writes for a line, given the echo between the brackets as it is
// written (with the backspace), the value as printed and the two counts.
std::string charfilter_out(const std::string &echo, const std::string &value, int quantity,
                           int valid) {
    // The same 79-star rule is written above and below the float line.
    const std::string stars(79, '*');
    // The echo goes straight after the opening bracket, so callers pass its tail themselves:
    // "...;\b]" when characters were echoed, " ]" when none were.
    return "************************\n*<<<CHARACTER-FILTER>>>*\n************************\n\n"
           "Enter characters:\nValid character ASCI:[" +
           echo + "\n\n\n" + stars + "\nValue of float=" + value + "\n" + stars +
           "\n\n\nQuantity of charaters=[" + std::to_string(quantity) +
           "]\n\nThere is/are [" + std::to_string(valid) + "] valid sign(s)\n\n";
}

// The echo lists the ASCII codes of the valid characters: for "12,5" that is 49;50;44;53. Quantity
// counts every character read, valid only the echoed ones: "a1b" gives 3 and 1.
TEST(Charfilter, BuildsTheNumberFromValidCharacters) {
    // The line is cut at 111 characters: here just after "12,", so the 5 and the nines
    // beyond never count.
    const std::string cut_line = std::string(108, 'x') + "12,5" + std::string(88, '9');
    // A number text as long as the buffer allows: "1." and 109 zeros.
    const std::string full_line = "1." + std::string(198, '0');
    // Worked cut: 108 x's plus "12," is 111 characters, so the echo stops at 44; and the value is
    // 12. In the full line, "1." and 109 zeros make exactly 111, all valid.
    expect_cases("charfilter", {
        {"comma as separator", {}, "12,5\n", charfilter_out("49;50;44;53;\b]", "12.500000", 4, 4), 0},
        {"second point ends the number", {}, "1.2.3\n", charfilter_out("49;46;50;\b]", "1.200000", 5, 3), 0},
        {"third and fourth separators", {}, "1,2,3,4\n", charfilter_out("49;44;50;\b]", "1.200000", 7, 3), 0},
        {"letters are skipped", {}, "a1b\n", charfilter_out("49;\b]", "1.000000", 3, 1), 0},
        {"separator first", {}, ",5\n", charfilter_out("44;53;\b]", "0.500000", 2, 2), 0},
        {"no valid character", {}, "abc\n", charfilter_out(" ]", "0.000000", 3, 0), 0},
        {"minus is not valid", {}, "-7\n", charfilter_out("55;\b]", "7.000000", 2, 1), 0},
        {"empty line", {}, "\n", charfilter_out(" ]", "0.000000", 0, 0), 0},
        {"two full stops", {}, "..\n", charfilter_out("46;\b]", "0.000000", 2, 1), 0},
        {"200-character line is cut at 111", {}, cut_line + "\n",
         charfilter_out("49;50;44;\b]", "12.000000", 111, 3), 0},
        {"number text fills its buffer", {}, full_line + "\n",
         charfilter_out("49;46;" + repeat("48;", 109) + "\b]", "1.000000", 111, 111), 0},
        {"characters above 127 are never valid: a UTF-8 one and a stray byte", {},
         "\xC3\xA4" "1\xFF.5\n", charfilter_out("49;46;53;\b]", "1.500000", 5, 3), 0},
        {"end of input is an empty line", {}, "", charfilter_out(" ]", "0.000000", 0, 0), 0},
        {"line without line end", {}, "7", charfilter_out("55;\b]", "7.000000", 1, 1), 0},
        {"the closing key is not echoed", {}, "9\nq", charfilter_out("57;\b]", "9.000000", 1, 1), 0},
    });
}

// Expected verdicts follow the first character of each word: a digit gives the number line,
// anything else the character line. A word starting with lower-case "e" ends the run with no line
// for it, while "E" is judged as a character.
TEST(Numorchar, JudgesTheFirstCharacterOfEachWord) {
    const std::string zahl = "Ist eine Zahl\n";
    const std::string zeichen = "Ist ein Zeichen\n";
    // A word longer than its buffer with an "e" just past the cut: the rest of the word is
    // dropped, not read as a word of its own.
    const std::string long_word = std::string(111, 'x') + "e" + std::string(50, 'x');
    // Tabs, blanks and line ends all separate words: "1\t\t a  9z" gives three verdicts, 1 and 9z
    // as numbers and a as a character. "/" and ":" sit just outside '0'..'9' in ASCII, and are
    // judged as characters.
    expect_cases("numorchar", {
        {"numbers and characters, end stops", {}, "5x\n7\nx5\n-3\nE\nend\n",
         zahl + zahl + zeichen + zeichen + zeichen, 0},
        {"e5 stops without a verdict", {}, "e5 7\n", "", 0},
        {"several words on one line", {}, "1\t\t a  9z\n end", zahl + zeichen + zahl, 0},
        {"end of input ends the loop", {}, "5 x", zahl + zeichen, 0},
        {"empty input", {}, "", "", 0},
        {"only blanks", {}, " \n\t\n", "", 0},
        {"over-long word counts once", {}, long_word + " 7 end\n", zeichen + zahl, 0},
        {"byte above 127 is a character", {}, "\xC3\xA4 end\n", zeichen, 0},
        {"characters around the digits", {}, "/ : 0 9 d f end", zeichen + zeichen + zahl + zahl + zeichen + zeichen, 0},
    });
}

TEST(Echoline, WritesTheLineBackThenPauses) {
    // 100 digits, of which only the first 31 come back.
    const std::string hundred = repeat("0123456789", 10);
    // With no input the program still echoes an empty line before the pause. In "ab\nc" the c is
    // taken by the pause and never echoed. Each byte that starts no valid UTF-8 sequence becomes
    // one '?': \xC3 before y is one, \xFF and \x80 two more.
    expect_cases("echoline", {
        {"a line", {}, "hello world\n", "hello world\n" + kPause, 0},
        {"empty line", {}, "\n", "\n" + kPause, 0},
        {"100 characters cut at 31", {}, hundred + "\n", hundred.substr(0, 31) + "\n" + kPause, 0},
        {"31 characters fit", {}, hundred.substr(0, 31) + "\n", hundred.substr(0, 31) + "\n" + kPause, 0},
        {"end of input", {}, "", "\n" + kPause, 0},
        {"pause takes the next key", {}, "ab\nc", "ab\n" + kPause, 0},
        {"German text comes back as it went in", {}, "Gr\u00fc\u00dfe \u00a7 5\n",
         "Gr\u00fc\u00dfe \u00a7 5\n" + kPause, 0},
        {"a character the console has no code for becomes '?'", {}, "5 \u20ac\n", "5 ?\n" + kPause, 0},
        {"bytes that are no UTF-8 become '?'", {}, "x\xC3y \xFF\x80z\n", "x?y ??z\n" + kPause, 0},
    });
}

// The reads come in order integer, float, word: a failed integer read leaves its letters for the
// float, which fails too, and the word read then takes them, as "letters at the integer prompt"
// shows.
TEST(Scanecho, ShowsTheThreeReads) {
    const std::string prompts = "\nInteger eingeben:\nFloat eingeben:\nString eingeben:\n\n";
    auto shown = [&](const std::string &i, const std::string &f, const std::string &s) {
        // The float is shown with two decimals, so 3.14159 appears as 3.14 and 1 as 1.00.
        return prompts + "Integer=" + i + "\nFloat=" + f + "\nString=" + s + "\n\n" + kPause;
    };
    // 200 characters: 111 w's that fit, then 89 z's that must not show.
    const std::string long_word = std::string(111, 'w') + std::string(89, 'z');
    expect_cases("scanecho", {
        {"all three on one line", {}, "12 3.5 abc\n", shown("12", "3.50", "abc"), 0},
        {"two decimals", {}, "7\n3.14159\nab cd\n", shown("7", "3.14", "ab"), 0},
        {"letters at the integer prompt", {}, "abc\n", shown("0", "0.00", "abc"), 0},
        {"letters at the float prompt", {}, "-5 x y\n", shown("-5", "0.00", "x"), 0},
        {"end of input", {}, "", shown("0", "0.00", ""), 0},
        {"integer beyond int saturates", {}, "99999999999 1 a\n", shown("2147483647", "1.00", "a"), 0},
        {"negative integer beyond int saturates", {}, "-99999999999 -2.5 a\n",
         shown("-2147483648", "-2.50", "a"), 0},
        {"word cut at 111", {}, "1 2 " + long_word + "\n", shown("1", "2.00", std::string(111, 'w')), 0},
        {"a German word", {}, "3 4.5 F\u00fc\u00dfe\n", shown("3", "4.50", "F\u00fc\u00dfe"), 0},
    });
}

}  // namespace
