// End of input at any point of a run: the program ends at once with status 0, whatever
// prompt, key wait or pause meets it.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

using testsupport::run;
using testsupport::TempDir;

namespace {

struct Script {
    const char *program;
    std::string input;       // a complete run
    std::string first_text;  // what the program shows before it first reads
};

TEST(EndOfInput, EveryCutOfAFullRunEndsWithStatusZero) {
    const Script scripts[] = {
        {"quadratic", "-3\n2\nk", "f(x)=xx+bx+c=0\n\nVariable b="},
        {"complexpolar", "3\n4\nk", "z=a+jb\n\nWert fuer Variable a eingeben:"},
        {"formula", "10\n1\nk", "c=a-(4,5*b)-(b*10,2)\n\nVariable a eingeben\na="},
        {"divider", "k", "U2.1 = 0.000 Volt \n\n"},
        {"userform", "Doe John 42 12345\nRoe Jane 30 99999\nPoe Edgar 40 10115\nabc",
         "Please enter data of user [1]\n\nNAME         :"},
        {"userrecords", "Ann Lee 1990\nBob Roe 1985\nCy Poe 2000\nabcd",
         "USER [1] : WRITE DATA\n\nFIRSTNAME :      "},
        {"arraysort", "1x2x3xxx4qdata.txt\nx0", "<<<FILE WRITE, FILE READ, FILE SORT>>>\n"},
    };
    for (const Script &s : scripts) {
        // Every prefix of the script, the empty one included: each stops at a different read.
        for (std::size_t cut = 0; cut <= s.input.size(); ++cut) {
            TempDir dir;
            std::string input = s.input.substr(0, cut);
            auto r = run(s.program, input, dir.path());
            EXPECT_FALSE(r.timed_out) << s.program << " input [" << input << "]";
            EXPECT_EQ(r.status, 0) << s.program << " input [" << input << "]";
            EXPECT_EQ(r.out.compare(0, s.first_text.size(), s.first_text), 0)
                << s.program << " input [" << input << "]: " << r.out;
        }
    }
}

}  // namespace
