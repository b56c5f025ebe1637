// Numbers as text: _itoa and _gcvt of the original runtime library, and the saturating
// integer and bounded word reads the programs use in place of scanf("%d") and "%s".
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/runtime.h"

extern "C" {

char *_itoa(int value, char *buf, int radix) {
    if (!buf) return buf;
    if (radix < 2 || radix > 36) {
        buf[0] = '\0';
        return buf;
    }
    // Radix 10 is signed; every other radix shows the 32-bit pattern as unsigned.
    bool negative = radix == 10 && value < 0;
    unsigned long long magnitude =
        negative ? static_cast<unsigned long long>(-static_cast<long long>(value))
                 : static_cast<unsigned long long>(static_cast<unsigned int>(value));
    char digits[40];
    int n = 0;
    do {
        int d = static_cast<int>(magnitude % static_cast<unsigned>(radix));
        digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude > 0);
    char *p = buf;
    if (negative) *p++ = '-';
    while (n > 0) *p++ = digits[--n];
    *p = '\0';
    return buf;
}

char *_gcvt(double value, int digits, char *buf) {
    if (!buf) return buf;
    if (digits < 1) digits = 1;
    if (digits > 17) digits = 17;
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    // Always a decimal point in the mantissa: "3" becomes "3.", "1e+20" becomes "1.e+20".
    char *e = std::strchr(text, 'e');
    std::size_t mantissa = e ? static_cast<std::size_t>(e - text) : std::strlen(text);
    bool has_point = std::memchr(text, '.', mantissa) != nullptr;
    bool is_number = std::strpbrk(text, "0123456789") != nullptr;
    if (has_point || !is_number) {
        std::strcpy(buf, text);
    } else {
        std::memcpy(buf, text, mantissa);
        buf[mantissa] = '.';
        std::strcpy(buf + mantissa + 1, text + mantissa);
    }
    return buf;
}

int scan_int(int *value) {
    // glibc's %lld saturates where %d would wrap; the int range is then applied here.
    long long wide = 0;
    int r = std::scanf("%lld", &wide);
    if (r != 1) return r;
    if (wide > INT_MAX) wide = INT_MAX;
    if (wide < INT_MIN) wide = INT_MIN;
    *value = static_cast<int>(wide);
    return 1;
}

int platform_scan_word(char *buf, std::size_t size) {
    if (!buf || size == 0) return 0;
    int c = std::getchar();
    while (c != EOF && std::isspace(c)) c = std::getchar();
    if (c == EOF) return EOF;
    std::size_t used = 0;
    for (; c != EOF && !std::isspace(c); c = std::getchar()) {
        if (used + 1 < size) buf[used++] = static_cast<char>(c);
    }
    if (c != EOF) std::ungetc(c, stdin);
    buf[used] = '\0';
    return 1;
}

}  // extern "C"
