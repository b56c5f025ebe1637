// The text-to-number path of charfilter: a line read from any input into the 112-byte
// buffer, then filtered. Checks: the line and the number text stay inside their buffers,
// the number text holds digits and at most one point, every echoed code is a valid
// character and counts once, and the value is the number the echoed characters spell.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "check.h"
#include "filter.h"
#include "platform/runtime.h"

namespace {

void check_line(const char (&line)[kLineSize]) {
    const std::size_t len = strnlen(line, kLineSize);
    FUZZ_CHECK(len < kLineSize, "line not terminated inside its buffer");

    Filtered f;
    std::memset(&f, 0x7f, sizeof f);
    filter_line(line, &f);
    const std::size_t number_len = strnlen(f.number, kLineSize);
    FUZZ_CHECK(number_len <= len, "number text of %zu from a line of %zu", number_len, len);
    FUZZ_CHECK(f.echoed >= 0 && static_cast<std::size_t>(f.echoed) <= number_len, "%d echoed", f.echoed);
    FUZZ_CHECK(f.valid == f.echoed, "valid count %d, %d echoed", f.valid, f.echoed);

    int points = 0;
    for (std::size_t i = 0; i < number_len; ++i) {
        const char c = f.number[i];
        FUZZ_CHECK((c >= '0' && c <= '9') || c == '.', "number text holds %d", c);
        points += c == '.';
    }
    FUZZ_CHECK(points <= 1, "%d points in the number text", points);

    // The echoed codes, a comma read as the point, spell the value.
    std::string spelled;
    for (int i = 0; i < f.echoed; ++i) {
        const int code = f.codes[i];
        FUZZ_CHECK((code >= '0' && code <= '9') || code == ',' || code == '.', "echoed code %d", code);
        spelled += code == ',' ? '.' : static_cast<char>(code);
    }
    FUZZ_CHECK(f.value == atof(spelled.c_str()), "value %g, echo spells %s", f.value,
               spelled.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The lines come through the same bounded line read the program uses.
    std::string input(reinterpret_cast<const char *>(data), size);
    FILE *in = fmemopen(input.empty() ? nullptr : input.data(), input.size(), "r");
    if (!in) return 0;
    FILE *saved = stdin;
    stdin = in;
    for (int lines = 0; lines < 64; ++lines) {
        char line[kLineSize];
        std::memset(line, 'x', sizeof line);
        if (!gets(line)) {
            FUZZ_CHECK(line[0] == '\0', "end of input leaves the line filled");
            check_line(line);
            break;
        }
        check_line(line);
    }
    stdin = saved;
    std::fclose(in);
    return 0;
}
