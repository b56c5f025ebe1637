// The key decoder: xterm, VT220, rxvt and Linux-console key sequences, UTF-8 characters and
// control bytes to the original platform's key codes, with a short wait for a lone ESC.
#include "platform/key_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"

namespace platform {

namespace {

constexpr unsigned char kEsc = 0x1b;
// A sequence longer than this is not a key: it is dropped rather than waited for.
constexpr std::size_t kLongestSequence = 32;
// What take_raw keeps when nobody takes it.
constexpr std::size_t kRawKept = 256;

// Second codes of the keys that deliver two.
constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79,
              kPageUp = 73, kPageDown = 81, kInsert = 82, kDelete = 83, kF1 = 59, kF6 = 64,
              kF11 = 133, kF12 = 134;

bool is_parameter(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool is_final(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// The numbers of a parameter string "1;5" (sub-parameters after ':' are ignored); an
// empty field counts as 0.
void parse_numbers(const std::string &params, int &first, int &count) {
    first = 0;
    count = params.empty() ? 0 : 1;
    bool in_first = true, in_sub = false;
    for (char ch : params) {
        if (ch == ';') {
            ++count;
            in_first = false;
            in_sub = false;
        } else if (ch == ':') {
            in_sub = true;
        } else if (ch >= '0' && ch <= '9' && in_first && !in_sub) {
            first = std::min(first * 10 + (ch - '0'), 100000);
        }
    }
}

}  // namespace

void KeyDecoder::feed(const char *data, std::size_t len, long now_ms) {
    settle(now_ms);
    std::size_t old = pending_.size();
    pending_.append(data, len);
    decode(false);
    // The wait for the rest of a sequence counts from its first byte.
    if (old == 0 || pending_.size() <= len) pending_since_ = now_ms;
}

void KeyDecoder::settle(long now_ms) {
    if (!pending_.empty() && now_ms - pending_since_ >= kSequenceTimeoutMs) decode(true);
}

bool KeyDecoder::has_code(long now_ms) {
    settle(now_ms);
    return !codes_.empty();
}

int KeyDecoder::next_code(long now_ms) {
    settle(now_ms);
    if (codes_.empty()) return -1;
    Code c = codes_.front();
    codes_.pop_front();
    last_was_prefix_ = c.prefix;
    taken_raw_ += c.raw;
    if (taken_raw_.size() > kRawKept) taken_raw_.erase(0, taken_raw_.size() - kRawKept);
    return c.code;
}

void KeyDecoder::drop_second_code() {
    if (!codes_.empty() && codes_.front().second) codes_.pop_front();
}

long KeyDecoder::settle_in_ms(long now_ms) const {
    if (pending_.empty()) return -1;
    return std::max(0L, pending_since_ + kSequenceTimeoutMs - now_ms);
}

void KeyDecoder::settle_all() { decode(true); }

bool KeyDecoder::take_repaint_request() {
    bool asked = repaint_requests_ > 0;
    repaint_requests_ = 0;
    return asked;
}

std::string KeyDecoder::take_raw() {
    std::string r;
    r.swap(taken_raw_);
    return r;
}

void KeyDecoder::decode(bool settle_now) {
    while (!pending_.empty()) {
        const std::size_t before = codes_.size();
        auto b = static_cast<unsigned char>(pending_[0]);
        std::size_t used;
        if (b == kEsc) {
            used = decode_escape(settle_now);
        } else if (b >= 0x80) {
            used = decode_utf8(settle_now);
        } else if (b == '\r' && pending_.size() > 1 && pending_[1] == '\n') {
            emit(13);  // one Enter from a terminal that sends CR LF
            used = 2;
        } else {
            emit_byte(b);
            used = 1;
        }
        if (used == 0) break;  // the rest of a sequence is still to come
        // The bytes go with the first code they made, or wait for the next one.
        unclaimed_raw_.append(pending_, 0, used);
        if (codes_.size() > before) {
            codes_[before].raw.swap(unclaimed_raw_);
            unclaimed_raw_.clear();
        } else if (unclaimed_raw_.size() > kRawKept) {
            unclaimed_raw_.erase(0, unclaimed_raw_.size() - kRawKept);
        }
        pending_.erase(0, used);
    }
}

void KeyDecoder::emit_byte(unsigned char b) {
    switch (b) {
    case 127:
    case 8:
        emit(8);  // Backspace, whichever code the terminal sends for it
        break;
    case '\r':
    case '\n':
        emit(13);
        break;
    case 12:
        ++repaint_requests_;  // Ctrl-L repaints; it is not a key
        break;
    case 0:
        emit_pair(kFunctionPrefix, 3);  // Ctrl-@ (Ctrl-Space)
        break;
    default:
        emit(b);
    }
}

void KeyDecoder::emit_unicode(char32_t cp) {
    int code = unicode_to_cp437(cp);
    if (code >= 0) emit(code);  // a character the set does not have is dropped
}

// Decodes a sequence starting with ESC at pending_[0]; returns the bytes used, 0 to wait.
std::size_t KeyDecoder::decode_escape(bool settle_now) {
    const std::size_t n = pending_.size();
    if (n == 1) {
        if (!settle_now) return 0;
        emit(27);  // a lone ESC: the Escape key
        return 1;
    }
    const auto c = static_cast<unsigned char>(pending_[1]);
    if (c == kEsc) {
        if (n == 2) {
            if (!settle_now) return 0;
            emit(27);
            return 1;
        }
        // ESC before a sequence is Alt with a key (rxvt): the key counts.
        if (pending_[2] == '[' || pending_[2] == 'O') return 1;
        emit(27);
        return 1;
    }
    if (c != '[' && c != 'O') return 1;  // Alt with a key: the key alone counts

    std::size_t j = 2;
    const bool linux_function = c == '[' && j < n && pending_[j] == '[';
    if (linux_function) ++j;
    const std::size_t params_start = j;
    // rxvt ends Shift-modified keys with '$', which is otherwise an intermediate byte; a
    // sequence with a private marker is a reply (ESC [ ? 2004 ; 1 $ y), where it is one.
    const bool private_marker = params_start < n && std::strchr("<=>?", pending_[params_start]) != nullptr;
    const bool dollar_ends = c == '[' && !private_marker;
    if (!linux_function) {
        while (j < n && is_parameter(static_cast<unsigned char>(pending_[j]))) ++j;
        while (j < n && is_intermediate(static_cast<unsigned char>(pending_[j])) &&
               !(dollar_ends && pending_[j] == '$'))
            ++j;
    }
    if (j >= n) {
        if (n > kLongestSequence) return n;  // not a key: dropped whole
        if (!settle_now) return 0;
        if (n == 2) {
            emit_byte(c);  // ESC [ or ESC O alone: Alt with the key
            return 2;
        }
        return n;  // an unfinished sequence is dropped, never shown as text
    }
    const auto f = static_cast<unsigned char>(pending_[j]);
    if (!is_final(f) && !(dollar_ends && f == '$')) {
        // A byte that cannot belong to the sequence: drop what came before it.
        return j;
    }
    std::string params = pending_.substr(params_start, j - params_start);
    if (c == '[') {
        emit_csi(params, static_cast<char>(f), linux_function);
    } else {
        emit_ss3(params, static_cast<char>(f));
    }
    return j + 1;
}

// Arrows, Home, End and F1-F4 by their final letter, as both ESC [ and ESC O forms send them.
bool KeyDecoder::emit_letter_key(char final_byte, int first_param, int param_count) {
    switch (final_byte) {
    case 'A': case 'a': emit_pair(kExtendedPrefix, kUp); return true;
    case 'B': case 'b': emit_pair(kExtendedPrefix, kDown); return true;
    case 'C': case 'c': emit_pair(kExtendedPrefix, kRight); return true;
    case 'D': case 'd': emit_pair(kExtendedPrefix, kLeft); return true;
    case 'H': emit_pair(kExtendedPrefix, kHome); return true;
    case 'F': emit_pair(kExtendedPrefix, kEnd); return true;
    case 'P': emit_pair(kFunctionPrefix, kF1); return true;
    case 'Q': emit_pair(kFunctionPrefix, kF1 + 1); return true;
    case 'S': emit_pair(kFunctionPrefix, kF1 + 3); return true;
    case 'R':
        // ESC [ row ; col R is also a cursor position report: only the modified F3
        // (ESC [ 1 ; mod R) and the plain ESC O R count.
        if (param_count == 0 || (param_count == 2 && first_param == 1)) {
            emit_pair(kFunctionPrefix, kF1 + 2);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool KeyDecoder::emit_csi(const std::string &params, char final_byte, bool linux_function) {
    if (linux_function) {
        if (final_byte >= 'A' && final_byte <= 'E') {
            emit_pair(kFunctionPrefix, kF1 + (final_byte - 'A'));
            return true;
        }
        return false;
    }
    // Private parameters mark replies and mouse reports, never keys.
    if (!params.empty() && std::string("<=>?").find(params[0]) != std::string::npos) return false;
    int first = 0, count = 0;
    parse_numbers(params, first, count);
    switch (final_byte) {
    case '~':
    case '^':  // rxvt: with Ctrl
    case '$':  // rxvt: with Shift
    case '@':  // rxvt: with Ctrl and Shift
        switch (first) {
        case 1: case 7: emit_pair(kExtendedPrefix, kHome); return true;
        case 2: emit_pair(kExtendedPrefix, kInsert); return true;
        case 3: emit_pair(kExtendedPrefix, kDelete); return true;
        case 4: case 8: emit_pair(kExtendedPrefix, kEnd); return true;
        case 5: emit_pair(kExtendedPrefix, kPageUp); return true;
        case 6: emit_pair(kExtendedPrefix, kPageDown); return true;
        case 11: case 12: case 13: case 14: case 15:
            emit_pair(kFunctionPrefix, kF1 + (first - 11));
            return true;
        case 17: case 18: case 19: case 20: case 21:
            emit_pair(kFunctionPrefix, kF6 + (first - 17));
            return true;
        case 23: emit_pair(kExtendedPrefix, kF11); return true;
        case 24: emit_pair(kExtendedPrefix, kF12); return true;
        default: return false;
        }
    case 'Z':
        emit(9);  // Shift-Tab: its base key
        return true;
    case 'u':
        // A key as its code point with modifiers: the base character counts.
        if (first < 0x80) {
            emit_byte(static_cast<unsigned char>(first));
        } else {
            emit_unicode(static_cast<char32_t>(first));
        }
        return true;
    default:
        return emit_letter_key(final_byte, first, count);
    }
}

bool KeyDecoder::emit_ss3(const std::string &params, char final_byte) {
    int first = 0, count = 0;
    parse_numbers(params, first, count);
    if (final_byte == 'M') {
        emit(13);  // keypad Enter
        return true;
    }
    // The keypad in application mode sends its characters as letters.
    static const char kKeypad[] = "jklmnopqrstuvwxyX";
    static const char kKeypadChars[] = "*+,-./0123456789=";
    if (const char *p = std::char_traits<char>::find(kKeypad, sizeof kKeypad - 1, final_byte)) {
        emit(static_cast<unsigned char>(kKeypadChars[p - kKeypad]));
        return true;
    }
    if (final_byte == 'R') {
        emit_pair(kFunctionPrefix, kF1 + 2);
        return true;
    }
    return emit_letter_key(final_byte, first, count);
}

// Decodes a UTF-8 character at pending_[0]; returns the bytes used, 0 to wait for more.
std::size_t KeyDecoder::decode_utf8(bool settle_now) {
    const std::size_t n = pending_.size();
    const auto lead = static_cast<unsigned char>(pending_[0]);
    std::size_t len;
    char32_t cp;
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
        return 1;  // not the start of a character: dropped
    }
    for (std::size_t k = 1; k < std::min(len, n); ++k) {
        auto b = static_cast<unsigned char>(pending_[k]);
        if ((b & 0xC0) != 0x80) return 1;  // broken character: the next byte starts afresh
        cp = (cp << 6) | (b & 0x3F);
    }
    if (n < len) return settle_now ? n : 0;
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    if (!overlong && !invalid) emit_unicode(cp);
    return len;
}

}  // namespace platform
