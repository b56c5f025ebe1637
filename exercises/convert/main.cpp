// convert: reads a text, an integer and a double and shows them through the standard
// text-to-number and number-to-text conversions.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/runtime.h"

// The conversions below saturate where the plain C ones would overflow: a number beyond the
// target's range gives its nearest end (infinity for float), never an undefined value.
static int clamp_to_int(long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

static float to_float(double value) {
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

int main() {
    char text[112] = "";
    int integer = 0;      // a failed read shows 0
    double number = 0;
    char itoa_text[112];
    char gcvt_text[112];
    char sprintf_text[112];

    printf("\nPlease Input String:");
    gets(text);  // a longer line is cut to 111 characters; end of input leaves it empty
    printf("\nPlease Input Integer:");
    long wide = 0;
    if (scanf("%ld", &wide) == 1) integer = clamp_to_int(wide);
    printf("\nPlease Input Double:");
    if (scanf("%lf", &number) != 1) number = 0;

    float fvalue = to_float(atof(text));
    int ivalue = clamp_to_int(strtol(text, nullptr, 10));
    int lvalue = clamp_to_int(atol(text));  // the long of the original runtime is 32 bits
    printf("\n\nFloat(atof)=%.2f\n", static_cast<double>(fvalue));
    printf("Integer(atoi)=%d\n", ivalue);
    printf("Long Integer(atol)=%d\n", lvalue);

    _itoa(integer, itoa_text, 10);
    printf("Sring(itoa)=%s\n", itoa_text);
    _gcvt(number, 10, gcvt_text);
    printf("String2(_gcvt)=%s\n", gcvt_text);
    snprintf(sprintf_text, sizeof sprintf_text, "%d", integer);
    printf("String2(sprintf)=%s\n\n", sprintf_text);

    system("PAUSE");
    return 0;
}
