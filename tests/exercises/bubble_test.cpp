// The sort of heapbubble on its own: order, duplicates, extreme values, and that it never
// touches anything past the count it is given.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "bubble.h"

namespace {

struct SortCase {
    const char *name;
    std::vector<int> data;  // the whole array handed over
    int count;              // how many of its elements bubble may sort
    std::vector<int> after;
};

TEST(Bubble, SortsTheFirstCountElementsAscending) {
    const SortCase cases[] = {
        {"descending", {5, 4, 3, 2, 1}, 5, {1, 2, 3, 4, 5}},
        {"already sorted stays", {1, 2, 3, 4, 5}, 5, {1, 2, 3, 4, 5}},
        {"duplicates", {3, 1, 3, 2, 1, 3}, 6, {1, 1, 2, 3, 3, 3}},
        {"extreme values", {INT_MAX, 0, INT_MIN, -1, 1}, 5, {INT_MIN, -1, 0, 1, INT_MAX}},
        {"smallest last needs every pass", {2, 3, 4, 5, 6, 1}, 6, {1, 2, 3, 4, 5, 6}},
        {"two elements", {9, -9}, 2, {-9, 9}},
        {"elements past the count stay", {3, 2, 1, 0, -1}, 3, {1, 2, 3, 0, -1}},
        {"count 1 touches nothing", {7, 1}, 1, {7, 1}},
        {"count 0 touches nothing", {7, 1}, 0, {7, 1}},
        {"negative count touches nothing", {7, 1}, -3, {7, 1}},
    };
    for (const SortCase &c : cases) {
        std::vector<int> data = c.data;
        bubble(data.data(), c.count);
        EXPECT_EQ(data, c.after) << c.name;
    }
}

TEST(Bubble, SortsAHundredDescendingValues) {
    std::vector<int> data;
    for (int v = 100; v >= 1; --v) data.push_back(v);
    bubble(data.data(), 100);
    for (int k = 0; k < 100; ++k) EXPECT_EQ(data[k], k + 1);
}

}  // namespace
