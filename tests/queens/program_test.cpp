// queens as a whole over pipes: keys from standard input, the exit status of every way out,
// end of input in each dialog, the solution file, and starting without its library.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "run_program.h"

namespace {

using testsupport::program_path;
using testsupport::run_program;
using testsupport::RunOptions;
using testsupport::TempDir;

namespace fs = std::filesystem;

// From the default size 8: five presses of '1' give 4.
const std::string kSize4 = "o11111";

const std::string kHeader4 = "4-DAMEN-PROBLEM\nAuthor : Quiben Drovanek\nVersion : 1.0\n\n";
const std::string kSolutions4 =
    "[A2]   [B4]   [C1]   [D3]     >>>Solution [1] \n"
    "[A3]   [B1]   [C4]   [D2]     >>>Solution [2] \n";

RunOptions options_for(const std::string &keys, const std::string &cwd) {
    RunOptions o;
    o.input = keys;
    o.cwd = cwd;
    o.env = {{"SUITE_DRIVE_Q", ""}, {"TERM", "xterm-256color"}};
    o.timeout_seconds = 60;
    return o;
}

TEST(QueensProgram, EveryWayOutEndsWithItsStatus) {
    struct Case {
        const char *name;
        std::string keys;
        int status;
        const char *shows;  // a text the output must hold ("" for none)
    } cases[] = {
        {"end of input in the main menu", "", 0, "<C>alculate"},
        {"Exit", "e", 0, "<E>xit"},
        {"upper-case O does not open the options", "Oe", 0, ""},
        {"upper-case C does not start a run", "Ce", 0, ""},
        {"end of input in the options", "o", 0, "(5) - Exit Options"},
        {"'e' in the options", "oe", 1, "(1) - Bordersize"},
        {"end of input at the drive prompt", "o4", 0, "Select drive (A),(B),(C),(...),(Z)"},
        {"end of input in the name", "o4dab", 0, "Please enter filename [*.*]"},
        {"end of input in the options after the file name", "o4dab\r", 0, "D:\\ab"},
        {"closed options, then Exit", "o5e", 0, ""},
        {"end of input during a run", "c", 0, "1     "},
        {"'e' during a run", "ce", 1, "1     "},
        {"end of input at a single-step pause", kSize4 + "25c", 0, "(Any Key) - Go on"},
        {"'e' at a single-step pause", kSize4 + "25cxe", 1, "(S) - Exit manual Step"},
        {"single-step run to its end, then Exit", kSize4 + "25cxxe", 0, "2     "},
        {"'s' at the first pause, then Exit", kSize4 + "25cse", 0, "sec"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        auto r = run_program(program_path("queens"), options_for(c.keys, dir.path()));
        EXPECT_FALSE(r.timed_out) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_NE(r.out.find(c.shows), std::string::npos) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
    }
}

TEST(QueensProgram, StartScreenShowsTheDefaults) {
    TempDir dir;
    auto r = run_program(program_path("queens"), options_for("e", dir.path()));
    EXPECT_EQ(r.status, 0);
    for (const char *text : {"Bordersize=", "Singlestep=", "Save=", "File=", "Solutions=", "Calctime=",
                             "8 x 8", "C:\\ndame.txt", "0     ", "0.000 sec", "<C>alculate",
                             "<O>ptions", "<E>xit", "\u2554", "\u255D", "\u2560", "\u2563", "\u2502"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST(QueensProgram, KeysDuringARunAreTakenOnePerSolution) {
    // Four keys go to the first four solutions; with no key waiting after them the run goes
    // on to its end, and end of input in the menu ends the program.
    TempDir dir;
    auto r = run_program(program_path("queens"), options_for("cwxyz", dir.path()));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("92    "), std::string::npos);
}

TEST(QueensProgram, APipedRunGoesToItsEndAndSavesEverySolution) {
    // Saving on, then a run with no key waiting during it: all 92 solutions of the 8 x 8
    // board are saved, and end of input in the menu ends the program with status 0.
    TempDir dir;
    auto r = run_program(program_path("queens"), options_for("o35c", dir.path()));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("92    "), std::string::npos);
    const std::string saved = dir.read("ndame.txt");
    EXPECT_NE(saved.find(">>>Solution [92]"), std::string::npos);
    EXPECT_EQ(saved.find(">>>Solution [93]"), std::string::npos);
}

TEST(QueensProgram, SavingAppendsEachRunWithItsHeader) {
    struct Case {
        const char *name;
        std::string keys;
        std::string where;  // file relative to the working directory
        std::string content;
    } cases[] = {
        {"one run on drive C", kSize4 + "235cxxe", "ndame.txt", kHeader4 + kSolutions4},
        {"two runs", kSize4 + "235cxxcxxe", "ndame.txt", kHeader4 + kSolutions4 + kHeader4 + kSolutions4},
        {"'s' ends a run after the first solution", kSize4 + "235cscxxe", "ndame.txt",
         kHeader4 + kSolutions4.substr(0, kSolutions4.find('\n') + 1) + kHeader4 + kSolutions4},
        {"a chosen name on drive D", kSize4 + "234dsol.txt\r5cxxe", "d/sol.txt", kHeader4 + kSolutions4},
        {"a folder on drive C", kSize4 + "234csub\\a.txt\r5cxxe", "sub/a.txt", kHeader4 + kSolutions4},
    };
    for (const Case &c : cases) {
        TempDir dir;
        dir.write("ndame.txt", "");
        fs::remove(dir.file("ndame.txt"));
        fs::create_directory(dir.file("d"));
        fs::create_directory(dir.file("sub"));
        RunOptions o = options_for(c.keys, dir.path());
        o.env.push_back({"SUITE_DRIVE_D", dir.file("d")});
        auto r = run_program(program_path("queens"), o);
        EXPECT_EQ(r.status, 0) << c.name;
        EXPECT_EQ(dir.read(c.where), c.content) << c.name;
        EXPECT_EQ(r.out.find("Filename Error!"), std::string::npos) << c.name;
    }
}

TEST(QueensProgram, SavingToAnUnmappedDriveShowsTheMessageAndCreatesNothing) {
    TempDir dir;
    auto r = run_program(program_path("queens"), options_for(kSize4 + "234q\r5cxxe", dir.path()));
    EXPECT_EQ(r.status, 0);
    // Once per solution, and the search goes on to its end.
    std::size_t first = r.out.find("Filename Error!");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(r.out.find("Filename Error!", first + 1), std::string::npos);
    EXPECT_NE(r.out.find("Cant write [Q:\\ndame.txt]"), std::string::npos);
    EXPECT_NE(r.out.find("2     "), std::string::npos);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(QueensProgram, DoesNotStartWithoutItsLibrary) {
    // A copy of the program with its platform library beside it, as in a build or install
    // tree; only libkelvamo.so is there or not.
    // The build's libraries stand beside its programs' directory.
    std::string lib = program_path("../lib");
    struct Case {
        const char *name;
        bool with_kelvamo;
        int status;
        const char *err;
    } cases[] = {
        {"without the library", false, 127, "libkelvamo.so: cannot open shared object file"},
        {"with the library", true, 0, ""},
    };
    for (const Case &c : cases) {
        TempDir dir;
        fs::create_directory(dir.file("bin"));
        fs::create_directory(dir.file("lib"));
        fs::copy_file(program_path("queens"), dir.file("bin/queens"));
        fs::copy_file(std::string(lib) + "/libconsolesuite-platform.so",
                      dir.file("lib/libconsolesuite-platform.so"));
        if (c.with_kelvamo)
            fs::copy_file(std::string(lib) + "/libkelvamo.so", dir.file("lib/libkelvamo.so"));
        RunOptions o = options_for("e", dir.path());
        o.env.push_back({"LD_LIBRARY_PATH", ""});
        auto r = run_program(dir.file("bin/queens"), o);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.name << ": " << r.err;
        if (c.with_kelvamo) {
            EXPECT_NE(r.out.find("<C>alculate"), std::string::npos) << c.name;
        }
    }
}

}  // namespace
