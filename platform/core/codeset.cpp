// Tables of a locale's codeset, built once through iconv: its bytes to CP437 codes and the
// codeset's bytes for each code.
#include "core/codeset.h"

#include <iconv.h>

#include <cctype>

#include "core/cp437.h"
#include "core/utf8.h"

namespace platform {

namespace {

// The name with case, '-' and '_' left out: "UTF-8", "utf8" and "UTF_8" are one codeset.
std::string folded(const std::string &name) {
    std::string f;
    for (char c : name)
        if (c != '-' && c != '_') f += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return f;
}

bool taken_as_utf8(const std::string &name) {
    const std::string f = folded(name);
    // ASCII is what the C and POSIX locales name; it is a part of UTF-8.
    return f.empty() || f == "utf8" || f == "ansix3.41968" || f == "ascii" || f == "usascii";
}

// One conversion of a whole short string; empty when any part of it has no counterpart.
std::string convert(iconv_t cd, const std::string &in) {
    char out[kMostGlyphBytes];
    char *src = const_cast<char *>(in.data());
    std::size_t src_left = in.size();
    char *dst = out;
    std::size_t dst_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
    if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1)) return {};
    if (iconv(cd, nullptr, nullptr, &dst, &dst_left) == static_cast<std::size_t>(-1)) return {};
    return std::string(out, sizeof out - dst_left);
}

// Owns an iconv descriptor.
struct Conversion {
    iconv_t cd;
    Conversion(const char *to, const char *from) : cd(iconv_open(to, from)) {}
    ~Conversion() {
        if (ok()) iconv_close(cd);
    }
    Conversion(const Conversion &) = delete;
    Conversion &operator=(const Conversion &) = delete;
    bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

}  // namespace

GlyphBytes utf8_glyph_bytes() {
    GlyphBytes bytes;
    for (int code = 0; code < 256; ++code) {
        char glyph[4];
        bytes[static_cast<std::size_t>(code)].assign(
            glyph, cp437_to_utf8(static_cast<std::uint8_t>(code), glyph));
    }
    return bytes;
}

Codeset codeset_named(const std::string &name) {
    Codeset set;
    if (taken_as_utf8(name)) return set;
    Conversion in("UTF-8", name.c_str()), out(name.c_str(), "UTF-8");
    if (!in.ok() || !out.ok()) return set;  // unknown to the C library: UTF-8 as above
    set.utf8 = false;
    for (int b = 0x80; b < 256; ++b) {
        const std::string text = convert(in.cd, std::string(1, static_cast<char>(b)));
        int code = -1;
        if (!text.empty()) {
            Utf8Step s = utf8_step(text.data(), text.size());
            // A control (Latin-1's 0x80-0x9F among them) is no character of the set.
            const bool control = s.cp < 0x20 || (s.cp >= 0x7F && s.cp < 0xA0);
            if (s.kind == Utf8Step::kChar && s.len == text.size() && !control)
                code = unicode_to_cp437(s.cp);
        }
        set.to_cp437[static_cast<std::size_t>(b)] = static_cast<std::int16_t>(code);
    }
    for (std::string &bytes : set.from_cp437) bytes = convert(out.cd, bytes);  // UTF-8 to the set
    return set;
}

}  // namespace platform
