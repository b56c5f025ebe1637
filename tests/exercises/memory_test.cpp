// The memory and parameter programs over pipes: heapbubble, addresses, stackdemo, hexvar,
// arrayaddr, nameprint, callstruct and callbyref. Addresses change from run to run, so
// their lines are matched by pattern and checked for how they relate.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "run_program.h"

using testsupport::expect_cases;
using testsupport::kPause;
using testsupport::ProgramCase;
using testsupport::run;

namespace {

// The pause prompt as a pattern.
const std::string kPausePattern = "Press any key to continue \\. \\. \\. \n";

std::uint64_t distance(std::uint64_t x, std::uint64_t y) { return x > y ? x - y : y - x; }

TEST(Heapbubble, ListsDescendingThenSortedWithTwoPauses) {
    std::string descending, ascending;
    for (int k = 1; k <= 100; ++k) {
        descending += "Pwrite[" + std::to_string(k) + "] Value " + std::to_string(101 - k) + "\n";
        ascending += "Pwrite[" + std::to_string(k) + "] Value " + std::to_string(k) + "\n";
    }
    expect_cases("heapbubble", {
        {"end of input", {}, "", descending + kPause + ascending + kPause, 0},
        {"a key for each pause", {}, "ab", descending + kPause + ascending + kPause, 0},
    });
}

TEST(Addresses, ShowsThreeGroupsWithStableLocalAndStaticAddresses) {
    auto r = run("addresses");
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");  // the kept blocks are no leak report either

    const std::string group =
        "Count=(\\d)\nAdress of malloc=(-?\\d+)\nAdress of pointer=(-?\\d+)\n"
        "Adress of static int=(-?\\d+)\n\n";
    const std::regex whole(group + group + group +
                           "function is entered 1\n\n\nRecursive function is finished\n\n#" +
                           kPausePattern);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, whole)) << r.out;

    std::vector<std::uint64_t> heap, local, statics;
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(m[1 + 4 * g].str(), std::to_string(g));
        heap.push_back(std::stoull(m[2 + 4 * g].str()));
        local.push_back(std::stoull(m[3 + 4 * g].str()));
        statics.push_back(std::stoull(m[4 + 4 * g].str()));
    }
    // Three live 400-byte blocks: none is null and none overlaps another.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(heap[i], 0u);
        for (int j = i + 1; j < 3; ++j) EXPECT_GE(distance(heap[i], heap[j]), 400u);
    }
    // One call of the function: its local pointer and the static stay where they are.
    EXPECT_EQ(local[0], local[1]);
    EXPECT_EQ(local[1], local[2]);
    EXPECT_EQ(statics[0], statics[1]);
    EXPECT_EQ(statics[1], statics[2]);
    EXPECT_NE(local[0], statics[0]);
    // The stack of a 64-bit process lies above 4 GiB: a cut 32-bit form would show less.
    EXPECT_GT(local[0], 0xFFFFFFFFull);
}

TEST(Stackdemo, RepeatsTheRowThenPausesAndEndsNormally) {
    const std::string row = "-\u00A7/&()=)(/&$!=?*'$'";
    for (const std::string input : {"", "k"}) {
        SCOPED_TRACE("input \"" + input + "\"");
        auto r = run("stackdemo", input);
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        ASSERT_GE(r.out.size(), kPause.size());
        const std::string rows = r.out.substr(0, r.out.size() - kPause.size());
        EXPECT_EQ(r.out.substr(rows.size()), kPause);
        // Whole rows only, one after another without line ends, and many of them.
        ASSERT_EQ(rows.size() % row.size(), 0u);
        const std::size_t count = rows.size() / row.size();
        EXPECT_GE(count, 100u);
        std::string expected;
        for (std::size_t i = 0; i < count; ++i) expected += row;
        EXPECT_EQ(rows, expected);
    }
}

TEST(Hexvar, ShowsThreeDistinctNearbyAddresses) {
    auto r = run("hexvar");
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::regex whole("\nVar1=([0-9a-f]+)\nVar1=([0-9a-f]+)\nVar1=([0-9a-f]+)\n" + kPausePattern);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, whole)) << r.out;
    std::vector<std::uint64_t> addr;
    for (int i = 1; i <= 3; ++i) addr.push_back(std::stoull(m[i].str(), nullptr, 16));
    // Three 4-byte variables of one function: apart by at least their size, in one frame.
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            EXPECT_GE(distance(addr[i], addr[j]), 4u);
            EXPECT_LT(distance(addr[i], addr[j]), 4096u);
        }
        EXPECT_GT(addr[i], 0xFFFFFFFFull);  // the whole 64-bit address
    }
}

TEST(FixedOutputPrograms, ShowTheirTextsThenWait) {
    expect_cases("arrayaddr", {
        {"three elements, the sixth defined", {}, "",
         "Value of adress iarray[3]=4\nValue of adress iarray[4]=5\n"
         "Value of adress iarray[5]=0\n" + kPause, 0},
    });
    expect_cases("nameprint", {
        {"end of input", {}, "", "\nQuiben", 0},
        {"one key", {}, "x", "\nQuiben", 0},
    });
    expect_cases("callstruct", {
        {"by value and by pointer", {}, "",
         "cbv118 Zipcode=77654\n\ncbr118 Telnr =3141592\n\ncbv119 Zipcode=77654\n"
         "cbv119 Telnr =2718281\n\ncbr119 Zipcode=77632\ncbr119 Telnr =1618033\n\n" + kPause, 0},
    });
    expect_cases("callbyref", {
        {"both show 2", {}, "", "\nCall by Value=2\nCall by Reference=2\n" + kPause, 0},
    });
}

}  // namespace
