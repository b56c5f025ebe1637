// The text-to-number paths of convert on any input: the line, the integer and the double
// read as the program reads them, the text conversions, and the number-to-text conversions
// into buffers exactly as large as the program's. Checks: nothing is written past a buffer,
// the conversions saturate instead of overflowing, and each text shows its number (the
// integer exactly, the double to 10 significant digits, always with a decimal point), and
// the text is read in the decimal syntax alone.
#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "check.h"
#include "conversions.h"
#include "platform/runtime.h"

namespace {

// What strtol makes of the text, saturated to int.
int saturated_int(const char *text) {
    errno = 0;
    long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// What the decimal syntax makes of the text: strtod's number, unless strtod read a
// hexadecimal number, inf or nan, which are no number there.
double decimal_value(const char *text) {
    char *end = nullptr;
    const double d = std::strtod(text, &end);
    for (const char *p = text; p < end; ++p) {
        if (std::strchr("xXiInN", *p)) return 0;
    }
    return d;
}

void check_text_numbers(const char *text) {
    const TextNumbers n = convert_text(text);
    FUZZ_CHECK(n.as_int == saturated_int(text), "atoi gave %d", n.as_int);
    FUZZ_CHECK(n.as_long == n.as_int, "atol %d, atoi %d", n.as_long, n.as_int);
    const double d = decimal_value(text);
    if (std::fabs(d) > FLT_MAX) {
        FUZZ_CHECK(std::isinf(n.as_float) && std::signbit(n.as_float) == std::signbit(d),
                   "atof %g beyond float gave %g", d, static_cast<double>(n.as_float));
    } else {
        FUZZ_CHECK(n.as_float == static_cast<float>(d), "atof %g gave %g", d,
                   static_cast<double>(n.as_float));
    }
}

// A buffer of exactly `size` bytes on the heap, so the sanitizer sees any byte beyond it.
std::unique_ptr<char[]> exact(std::size_t size) { return std::unique_ptr<char[]>(new char[size]); }

void check_itoa(int value, int radix) {
    auto buf = exact(kTextSize);
    char *r = _itoa(value, buf.get(), radix);
    FUZZ_CHECK(r == buf.get(), "_itoa returned another pointer");
    const std::size_t len = strnlen(buf.get(), kTextSize);
    FUZZ_CHECK(len < kTextSize, "_itoa text not terminated");
    if (radix < 2 || radix > 36) {
        FUZZ_CHECK(len == 0, "_itoa with radix %d gave text", radix);
        return;
    }
    // Radix 10 is signed, the others show the 32-bit pattern.
    errno = 0;
    if (radix == 10) {
        FUZZ_CHECK(std::strtol(buf.get(), nullptr, 10) == value, "_itoa(%d) gave %s", value, buf.get());
        char plain[kTextSize];
        std::snprintf(plain, sizeof plain, "%d", value);
        FUZZ_CHECK(std::strcmp(plain, buf.get()) == 0, "_itoa %s, sprintf %s", buf.get(), plain);
    } else {
        FUZZ_CHECK(std::strtoul(buf.get(), nullptr, radix) == static_cast<unsigned>(value),
                   "_itoa(%d, %d) gave %s", value, radix, buf.get());
    }
}

void check_gcvt(double value, int digits) {
    auto buf = exact(kTextSize);
    char *r = _gcvt(value, digits, buf.get());
    FUZZ_CHECK(r == buf.get(), "_gcvt returned another pointer");
    const std::size_t len = strnlen(buf.get(), kTextSize);
    FUZZ_CHECK(len < kTextSize, "_gcvt text not terminated");
    if (!std::isfinite(value)) return;
    FUZZ_CHECK(std::strchr(buf.get(), '.') != nullptr, "_gcvt(%.17g) gave %s without a point", value,
               buf.get());
    // Read back in the wider type: rounding the largest doubles may pass their range.
    const long double back = std::strtold(buf.get(), nullptr);
    const int kept = digits < 1 ? 1 : digits > 17 ? 17 : digits;
    // Rounded to `kept` significant digits: off by at most half a unit in the last one.
    const long double exact = value;
    const long double tolerance = std::fabs(exact) * std::pow(10.0L, 1 - kept) * 0.5000001L;
    FUZZ_CHECK(std::fabs(back - exact) <= tolerance || (value != 0 && std::fabs(value) < DBL_MIN),
               "_gcvt(%.17g, %d) gave %s", value, digits, buf.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider fdp(data, size);
    const int radix = fdp.ConsumeIntegralInRange<int>(-1, 40);
    const int digits = fdp.ConsumeIntegralInRange<int>(-2, 20);
    const int whole = fdp.ConsumeIntegral<int>();
    const double raw = fdp.ConsumeFloatingPoint<double>();
    std::string input = fdp.ConsumeRemainingBytesAsString();

    // The three reads of the program, from the same stream.
    FILE *in = fmemopen(input.empty() ? nullptr : input.data(), input.size(), "r");
    if (in) {
        FILE *saved = stdin;
        stdin = in;
        char text[kTextSize];
        std::memset(text, 'x', sizeof text);
        gets(text);
        FUZZ_CHECK(strnlen(text, kTextSize) < kTextSize, "text not terminated inside its buffer");
        const int integer = read_integer();
        const double number = read_double();
        stdin = saved;
        std::fclose(in);

        check_text_numbers(text);
        check_itoa(integer, 10);
        check_gcvt(number, 10);
    }
    check_text_numbers(input.c_str());
    check_itoa(whole, radix);
    check_gcvt(raw, digits);
    return 0;
}
