// The programs' atof: decimal text to a number in the decimal syntax alone, so that a
// hexadecimal number, inf and nan are no number, whatever the C library's strtod accepts.
#include <locale.h>

#include <cstdlib>
#include <string>

#include "platform/runtime.h"

namespace {

bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Past the digits at p.
const char *skip_digits(const char *p) {
    while (is_digit(*p)) ++p;
    return p;
}

}  // namespace

extern "C" double platform_atof(const char *text) {
    if (!text) return 0.0;
    const char *p = text;
    while (is_blank(*p)) ++p;
    const char *number = p;
    if (*p == '+' || *p == '-') ++p;

    const char *whole_end = skip_digits(p);
    bool has_digits = whole_end != p;
    p = whole_end;
    if (*p == '.') {
        const char *fraction_end = skip_digits(p + 1);
        has_digits = has_digits || fraction_end != p + 1;
        p = fraction_end;
    }
    if (!has_digits) return 0.0;  // a sign or a point alone is no number either
    if (*p == 'e' || *p == 'E') {
        // An exponent counts only with digits; "1e" and "1e+" stop before the e.
        const char *q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (is_digit(*q)) p = skip_digits(q);
    }

    // The text now holds nothing but a decimal number, which strtod rounds correctly; the
    // C locale keeps the point the decimal separator whatever the program's locale says.
    static const locale_t c_numeric = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string decimal(number, p);
    if (!c_numeric) return std::strtod(decimal.c_str(), nullptr);
    return strtod_l(decimal.c_str(), nullptr, c_numeric);
}
