// The tokenizer and key decoder fed any bytes. Checks, for any byte stream: the keys
// delivered are exactly those a small reference model (written apart, sharing no code with
// the tokenizer or the decoder) finds in the stream; the same bytes split at any points give
// the same keys; the key reader, given the bytes at random times, gives the same keys while
// the gaps are shorter than an ESC's wait, and with gaps up to 200 ms nothing but Escape
// keys that the whole stream does not give.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "core/cp437.h"
#include "core/input_buffer.h"
#include "core/key_decoder.h"
#include "core/key_reader.h"
#include "core/tokenizer.h"
#include "platform/key_codes.h"

using platform::Key;
using platform::KeyDecoder;
using platform::Token;
using platform::Tokenizer;

namespace {

// ---- The reference model: the whole stream at once, every wait settled at its end. ----

namespace ref {

// A longer sequence is dropped whole. (A control string of any length gives no key, so its
// limit makes no difference here.)
constexpr std::size_t kLongestSequence = 256;

bool param(char c) { return c >= '0' && c <= '?'; }
bool inter(char c) { return c >= ' ' && c <= '/'; }
bool fin(char c) { return c >= '@' && c <= '~'; }

using Codes = std::vector<int>;

void pair(Codes &out, int a, int b) {
    out.push_back(a);
    out.push_back(b);
}

bool in_paste = false;  // between the brackets of a paste, Ctrl-L is a key

// A character typed: the codes _getch gives for it.
void typed(Codes &out, std::uint32_t cp) {
    if (cp == 12 && !in_paste) return;  // Ctrl-L repaints
    if (cp == 127 || cp == 8) return out.push_back(8);
    if (cp == 0) return pair(out, 0, 3);
    if (cp < 128) return out.push_back(static_cast<int>(cp));
    int code = platform::unicode_to_cp437(static_cast<char32_t>(cp));  // the character set
    if (code >= 0) out.push_back(code);
}

// Keys named by their final letter.
void letter(Codes &out, char f) {
    static const char kLetters[] = "AaBbCcDdHFPQRS";
    static const int kCodes[][2] = {{224, 72}, {224, 72}, {224, 80}, {224, 80}, {224, 77},
                                    {224, 77}, {224, 75}, {224, 75}, {224, 71}, {224, 79},
                                    {0, 59},   {0, 60},   {0, 61},   {0, 62}};
    for (int k = 0; kLetters[k]; ++k)
        if (kLetters[k] == f) return pair(out, kCodes[k][0], kCodes[k][1]);
}

void tilde(Codes &out, long n) {
    static const int kTable[][3] = {{1, 224, 71},  {7, 224, 71},  {2, 224, 82},  {3, 224, 83},
                                    {4, 224, 79},  {8, 224, 79},  {5, 224, 73},  {6, 224, 81},
                                    {11, 0, 59},   {12, 0, 60},   {13, 0, 61},   {14, 0, 62},
                                    {15, 0, 63},   {17, 0, 64},   {18, 0, 65},   {19, 0, 66},
                                    {20, 0, 67},   {21, 0, 68},   {23, 224, 133}, {24, 224, 134}};
    for (const auto &row : kTable)
        if (row[0] == n) return pair(out, row[1], row[2]);
}

// The fields of "a;b:c;d": each field's leading number (sub-parameters after ':' left out).
std::vector<long> fields(const std::string &p) {
    std::vector<long> v;
    if (p.empty()) return v;
    v.push_back(0);
    bool sub = false;
    for (char c : p) {
        if (c == ';') {
            v.push_back(0);
            sub = false;
        } else if (c == ':') {
            sub = true;
        } else if (c >= '0' && c <= '9' && !sub && v.size() <= 3) {
            long &x = v.back();
            x = x * 10 + (c - '0');
            if (x > 100000) x = 100000;
        }
    }
    return v;
}

void csi(Codes &out, const std::string &p, const std::string &mid, char f, bool &cpr_wanted) {
    if (!p.empty() && std::strchr("<=>?", p[0])) return;
    if (!mid.empty()) return;
    std::vector<long> v = fields(p);
    long first = v.empty() ? 0 : v[0];
    if (f == '~' && first == 27 && v.size() == 3) {  // modifyOtherKeys: the key's code
        if (v[2] == 12) return out.push_back(12);
        return typed(out, static_cast<std::uint32_t>(v[2]));
    }
    if (f == '~' && first == 200) in_paste = true;
    if (f == '~' && first == 201) in_paste = false;
    if (f == '~' || f == '^' || f == '$' || f == '@') return tilde(out, first);
    if (f == 'Z') return out.push_back(9);
    if (f == 'u') {
        // Characters by code point; 12 is a character here, not the repaint request.
        if (first == 12) return out.push_back(12);
        return typed(out, static_cast<std::uint32_t>(first));
    }
    if (f == 'R') {
        if (v.size() == 2 && cpr_wanted) {
            cpr_wanted = false;
            return;
        }
        if (v.size() == 0 || (v.size() == 2 && v[0] == 1 && v[1] >= 2 && v[1] <= 16))
            letter(out, 'R');
        return;
    }
    if (f == 'I' || f == 'O' || f == 'M' || f == 'm' || v.size() > 2) return;
    letter(out, f);
}

void ss3(Codes &out, char f) {
    if (f == 'M') return out.push_back(13);
    static const char kPad[] = "jklmnopqrstuvwxyX";
    static const char kPadChars[] = "*+,-./0123456789=";
    for (int k = 0; kPad[k]; ++k)
        if (kPad[k] == f) return out.push_back(static_cast<unsigned char>(kPadChars[k]));
    letter(out, f);
}

// The code point of a UTF-8 character at s[i], and its length; 0 when it is none.
std::size_t utf8_at(const std::string &s, std::size_t i, std::uint32_t &cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    cp = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    static const std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

Codes keys(const std::string &s, bool utf8, bool cpr_wanted) {
    Codes out;
    in_paste = false;
    const std::size_t n = s.size();
    std::size_t i = 0;
    bool after_cr = false;
    while (i < n) {
        const char b = s[i];
        const bool was_cr = after_cr;
        after_cr = false;
        if (b == '\n' && was_cr) {
            ++i;
            continue;
        }
        if (b == '\r' || b == '\n') {
            out.push_back(13);
            after_cr = b == '\r';
            ++i;
            continue;
        }
        if (b != '\x1b') {
            std::uint32_t cp = static_cast<unsigned char>(b);
            std::size_t len = 1;
            if (!utf8 && cp >= 0x80) {  // a byte as it is
                out.push_back(static_cast<int>(cp));
                ++i;
                continue;
            }
            if (cp >= 0x80) {
                len = utf8_at(s, i, cp);
                if (len == 0) {  // a broken character: its bytes are dropped one by one
                    ++i;
                    continue;
                }
            }
            typed(out, cp);
            i += len;
            continue;
        }
        if (i + 1 == n) {
            out.push_back(27);
            break;
        }
        const char c = s[i + 1];
        if (c == '\x1b') {
            if (!(i + 2 < n && (s[i + 2] == '[' || s[i + 2] == 'O'))) out.push_back(27);
            ++i;
            continue;
        }
        if (c != '\0' && std::strchr("]P_^X", c)) {  // a control string, to BEL or ESC backslash
            std::size_t k = i + 2;
            while (k < n && s[k] != '\x07' && s[k] != '\x1b') ++k;
            if (k < n && s[k] == '\x1b' && k + 1 < n && s[k + 1] != '\\') {
                i = k;  // cut short by a new sequence
                continue;
            }
            i = k >= n || s[k] == '\x07' ? k + 1 : k + 2;
            continue;
        }
        if (c != '[' && c != 'O') {  // Alt with a key
            ++i;
            continue;
        }
        if (i + 2 == n) {  // Alt with '[' or 'O'
            ++i;
            continue;
        }
        if (c == '[' && s[i + 2] == '[') {
            if (i + 3 >= n) break;
            if (!fin(s[i + 3])) {
                i += 3;
                continue;
            }
            if (s[i + 3] >= 'A' && s[i + 3] <= 'E') pair(out, 0, 59 + (s[i + 3] - 'A'));
            i += 4;
            continue;
        }
        if (c == '[' && s[i + 2] == 'M') {
            i += 6;
            continue;
        }
        std::size_t j = i + 2;
        while (j < n && param(s[j])) ++j;
        const std::string p = s.substr(i + 2, j - i - 2);
        // '$' ends rxvt's Shift keys (one number); in a report it is an intermediate.
        const bool dollar = c == '[' && p.find_first_not_of("0123456789") == std::string::npos;
        const std::size_t m = j;
        if (c == '[')
            while (j < n && inter(s[j]) && !(dollar && s[j] == '$')) ++j;
        if (c == '[' && j > m && j < n && param(s[j])) {
            // A parameter after an intermediate: broken, dropped up to its final byte.
            while (j < n && (param(s[j]) || inter(s[j]))) ++j;
            if (j >= n) break;
            i = fin(s[j]) ? j + 1 : j;
            continue;
        }
        if (j >= n) break;
        if (!(fin(s[j]) || (dollar && s[j] == '$'))) {
            i = j;
            continue;
        }
        if (j + 1 - i <= kLongestSequence) {
            if (c == '[') {
                csi(out, p, s.substr(m, j - m), s[j], cpr_wanted);
            } else {
                ss3(out, s[j]);
            }
        }
        i = j + 1;
    }
    return out;
}

}  // namespace ref

// ---- The real thing. ----

// The codes of the keys the tokenizer has ready at `now`; with no_escape, the Escape key
// left out.
void take(Tokenizer &t, KeyDecoder &d, long now, std::vector<int> &codes, bool no_escape = false) {
    Token token;
    while (t.next(token, now)) {
        Key k;
        if (d.decode(token, k) != KeyDecoder::kKeyEvent) continue;
        if (no_escape && k.kind == Key::kControl && k.code == 27) continue;
        codes.push_back(k.code);
        if (k.kind == Key::kTwoCode) {
            FUZZ_CHECK(keycode::is_prefix_code(k.code), "prefix code %d", k.code);
            codes.push_back(k.second);
        }
    }
}

std::vector<int> real_keys(const std::vector<std::string> &pieces, bool utf8, bool cpr_wanted,
                           bool no_escape = false) {
    Tokenizer t(utf8);
    KeyDecoder d;
    if (cpr_wanted) d.expect_cursor_position();
    std::vector<int> codes;
    for (const std::string &p : pieces) {
        t.feed(p, 0);
        take(t, d, 0, codes, no_escape);
    }
    t.settle_all();
    take(t, d, 0, codes, no_escape);
    return codes;
}

long g_now = 0;  // the key reader's simulated clock
long simulated_clock() { return g_now; }

// The keys of `pieces` read by the key reader, piece k arriving a gap after piece k - 1:
// each gap from the bits of `gaps`, below the ESC's wait, or (slow) up to 200 ms and the
// Escape key left out.
std::vector<int> paced_keys(const std::vector<std::string> &pieces, bool utf8, bool cpr_wanted,
                            std::uint64_t gaps, bool slow) {
    platform::InputBuffer input(-1);
    platform::KeyReader reader(input, utf8, platform::identity_byte_table(), simulated_clock);
    if (cpr_wanted) reader.expect_cursor_position();
    std::vector<int> codes;
    auto take_keys = [&] {
        Key k;
        while (reader.take_key(k)) {
            if (slow && k.kind == Key::kControl && k.code == 27) continue;
            codes.push_back(k.code);
            if (k.kind == Key::kTwoCode) codes.push_back(k.second);
        }
    };
    g_now = 1000;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        input.feed(pieces[i], g_now);
        take_keys();
        const long gap = static_cast<long>((gaps >> (i * 5 % 60)) & 31);  // 0 to 31
        g_now += slow ? gap * 200 / 31 : gap * (Tokenizer::kSequenceTimeoutMs - 1) / 31;
    }
    input.end();
    g_now += 5000;
    take_keys();
    return codes;
}

// Every code of `part` appears in `whole`, in the same order.
bool in_order_within(const std::vector<int> &part, const std::vector<int> &whole) {
    std::size_t j = 0;
    for (int c : part) {
        while (j < whole.size() && whole[j] != c) ++j;
        if (j == whole.size()) return false;
        ++j;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool utf8 = in.ConsumeBool();
    const bool cpr_wanted = in.ConsumeBool();
    const std::uint64_t cuts = in.ConsumeIntegral<std::uint64_t>();
    const std::uint64_t gaps = in.ConsumeIntegral<std::uint64_t>();
    const std::string stream = in.ConsumeRemainingBytesAsString();

    // One piece, and the same bytes cut where the bits of `cuts` say.
    const std::vector<int> whole = real_keys({stream}, utf8, cpr_wanted);
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < stream.size(); ++i) {
        pieces.back() += stream[i];
        if ((cuts >> (i % 64)) & 1) pieces.emplace_back();
    }
    FUZZ_CHECK(real_keys(pieces, utf8, cpr_wanted) == whole, "keys depend on where the bytes were split");
    FUZZ_CHECK(ref::keys(stream, utf8, cpr_wanted) == whole, "keys differ from the reference model");

    // The same pieces through the key reader, arriving at random times: with gaps shorter
    // than an ESC's wait, the same keys; with gaps up to 200 ms an ESC may become the Escape
    // key, but nothing else may come that the whole stream does not give, in its order.
    const bool slow = (gaps >> 63) & 1;
    std::vector<int> codes = paced_keys(pieces, utf8, cpr_wanted, gaps, slow);
    if (!slow) {
        FUZZ_CHECK(codes == whole, "keys depend on the time between the bytes");
    } else {
        FUZZ_CHECK(in_order_within(codes, real_keys({stream}, utf8, cpr_wanted, true)),
                   "bytes arriving slowly leak as keys");
    }
    for (int c : codes) FUZZ_CHECK(c >= 0 && c <= 255, "code %d", c);
    return 0;
}
