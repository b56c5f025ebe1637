// The reader of arraysort's data file on its own: where reading stops, and what a stored
// entry holds.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "datafile.h"

namespace {

// Reads `text` into an array that starts as -1 everywhere; returns the elements up to the
// first one still -1.
std::vector<int> read_text(const std::string &text) {
    // Every element starts at -1, so the untouched ones mark where reading stopped; a stored -1
    // would end the returned list too, and no case uses one.
    int a[10][10];
    for (auto &row : a)
        for (int &v : row) v = -1;
    std::string copy = text;
    FILE *f = fmemopen(copy.empty() ? nullptr : copy.data(), copy.size(), "r");
    // Fallback when the first open fails, as it can for the empty text; the empty-file case then
    // expects nothing read.
    if (!f) f = fmemopen(nullptr, 1, "r");
    read_values(f, a);
    std::fclose(f);
    std::vector<int> read;
    // Row-major, like the reader stores the values, up to the first -1 or the hundredth element.
    for (int k = 0; k < 100 && a[k / 10][k % 10] != -1; ++k) read.push_back(a[k / 10][k % 10]);
    return read;
}

TEST(DataFileReader, StopsWhereNoNumberAndCommaFollow) {
    struct Case {
        const char *name;
        std::string text;
        std::vector<int> read;
    } cases[] = {
        {"white space of every kind before a number", "1,\t2,\n3,\v4,\f5,\r6, 7,", {1, 2, 3, 4, 5, 6, 7}},
        {"a number without a comma is the last", "1,2,3", {1, 2, 3}},
        {"a blank between number and comma ends it", "1,2 ,3,", {1, 2}},
        {"two numbers without a comma between", "1 2,3,", {1}},
        {"a doubled sign is no number", "1,--5,7,", {1}},
        {"a sign alone is no number", "1,-,5,", {1}},
        {"a sign before the next number", "1-2,3,", {1}},
        {"signs", "+5,-6,", {5, -6}},
        {"the int range", "2147483647,-2147483648,", {INT_MAX, INT_MIN}},
        {"beyond the int range", "2147483648,-2147483649,99999999999999999999999,", {INT_MAX, INT_MIN, INT_MAX}},
        {"leading zeros", "0007,-0,", {7, 0}},
        {"a byte above 127", "1,\xff" "5,", {1}},
        {"a NUL byte", std::string("1,\0" "5,", 5), {1}},
        {"empty file", "", {}},
    };
    // The expected lists show that a malformed entry ends reading, with the entries before it kept
    // and none after it; values beyond the int range are clamped to INT_MAX or INT_MIN.
    for (const Case &c : cases) EXPECT_EQ(read_text(c.text), c.read) << c.name;
}

TEST(DataFileReader, TakesAtMostOneHundredValues) {
    std::string text;
    // 150 comma-terminated numbers from 1 to 150, of which only the first 100, 1 to 100, fit the
    // array.
    for (int k = 1; k <= 150; ++k) text += std::to_string(k) + ",";
    std::vector<int> read = read_text(text);
    ASSERT_EQ(read.size(), 100u);
    EXPECT_EQ(read.front(), 1);
    EXPECT_EQ(read.back(), 100);
}

}  // namespace
