// UTF-8 decoding of one character.
#include "core/utf8.h"

namespace platform {

// Needs n >= 1. Returns kIncomplete with len n when the bytes stop inside a character, and
// kInvalid with len 1, so the caller drops only the bad byte and rescans from the next.
Utf8Step utf8_step(const char *data, std::size_t n) {
    const auto lead = static_cast<unsigned char>(data[0]);
    if (lead < 0x80) return {Utf8Step::kChar, lead, 1};
    std::size_t len;
    char32_t cp;
    // Leads C0 and C1 are left out, since they could only encode values below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        cp = lead & 0x07;
    } else {
        return {Utf8Step::kInvalid, 0, 1};
    }
    for (std::size_t k = 1; k < len; ++k) {
        if (k >= n) return {Utf8Step::kIncomplete, 0, n};
        auto b = static_cast<unsigned char>(data[k]);
        if ((b & 0xC0) != 0x80) return {Utf8Step::kInvalid, 0, 1};
        cp = (cp << 6) | (b & 0x3F);
    }
    // For example, E0 80 80 decodes to 0, below 0x800, so it is overlong.
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    if (overlong || invalid) return {Utf8Step::kInvalid, 0, 1};
    return {Utf8Step::kChar, cp, len};
}

}  // namespace platform
