// The conversions of convert. A number beyond the target's range gives its nearest end
// (infinity for float), never an undefined value.
#include "conversions.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/runtime.h"

namespace {

int clamp_to_int(long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float to_float(double value) {
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

}  // namespace

TextNumbers convert_text(const char *text) {
    TextNumbers n;
    n.as_float = to_float(atof(text));
    n.as_int = clamp_to_int(strtol(text, nullptr, 10));
    n.as_long = clamp_to_int(strtol(text, nullptr, 10));  // the long of the original runtime is 32 bits
    return n;
}

int read_integer() {
    int value = 0;
    scan_int(&value);
    return value;
}

double read_double() {
    double number = 0;
    if (scanf("%lf", &number) != 1) return 0;
    return number;
}
