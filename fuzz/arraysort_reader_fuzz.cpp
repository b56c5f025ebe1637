// The data-file reader of arraysort on any file content, and the writer's output read back.
// Checks: nothing is stored outside the 10 x 10 array, the elements read form a prefix of it
// (reading stops for good at the first entry it cannot take) and do not depend on what the
// array held before, and 100 values written are read back unchanged.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "datafile.h"

namespace {

constexpr int kGuard = 0x5EC7E7;  // in the rows around the array: must never change

// Reads `content` into an array filled with `fill`, between two guard rows; returns the
// 100 elements after the read.
std::vector<int> read_into(const std::string &content, int fill) {
    int rows[12][10];
    for (auto &row : rows)
        for (int &v : row) v = kGuard;
    for (int i = 1; i <= 10; ++i)
        for (int &v : rows[i]) v = fill;
    std::string copy = content + '\0';  // fmemopen needs a buffer of at least one byte
    FILE *f = fmemopen(copy.data(), content.size() > 0 ? content.size() : 1, "r");
    FUZZ_CHECK(f != nullptr, "fmemopen failed");
    if (content.empty()) std::fgetc(f);  // the one byte stands for nothing: consume it
    read_values(f, reinterpret_cast<int(*)[10]>(rows[1]));
    std::fclose(f);
    for (int j = 0; j < 10; ++j)
        FUZZ_CHECK(rows[0][j] == kGuard && rows[11][j] == kGuard, "stored outside the array");
    std::vector<int> values;
    for (int i = 1; i <= 10; ++i)
        for (int v : rows[i]) values.push_back(v);
    return values;
}

void check_reader(const std::string &content) {
    const std::vector<int> a = read_into(content, 0x11111111);
    const std::vector<int> b = read_into(content, 0x22222222);
    std::size_t stored = 0;
    while (stored < 100 && !(a[stored] == 0x11111111 && b[stored] == 0x22222222)) {
        FUZZ_CHECK(a[stored] == b[stored], "element %zu depends on what the array held", stored);
        ++stored;
    }
    for (std::size_t k = stored; k < 100; ++k)
        FUZZ_CHECK(a[k] == 0x11111111 && b[k] == 0x22222222,
                   "element %zu read after element %zu was not", k, stored);
}

void check_round_trip(FuzzedDataProvider &fdp) {
    int values[10][10];
    for (auto &row : values)
        for (int &v : row) v = fdp.ConsumeIntegral<int>();
    char *text = nullptr;
    std::size_t length = 0;
    FILE *out = open_memstream(&text, &length);
    FUZZ_CHECK(out != nullptr, "open_memstream failed");
    write_values(out, values);
    std::fclose(out);
    std::vector<int> back = read_into(std::string(text, length), 0);
    std::free(text);
    for (int k = 0; k < 100; ++k)
        FUZZ_CHECK(back[static_cast<std::size_t>(k)] == values[k / 10][k % 10],
                   "value %d written as %d read back as %d", k, values[k / 10][k % 10],
                   back[static_cast<std::size_t>(k)]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    check_reader(std::string(reinterpret_cast<const char *>(data), size));
    FuzzedDataProvider fdp(data, size);
    check_round_trip(fdp);
    return 0;
}
