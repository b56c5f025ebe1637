// The tokenizer: ECMA-48 escape sequences and control strings, xterm's old-style mouse
// reports, the Linux console's function keys, UTF-8 characters and single bytes, with a
// short wait before an ESC counts on its own.
#include "core/tokenizer.h"

#include <algorithm>
#include <cstring>

#include "core/utf8.h"

namespace platform {

namespace {

constexpr char kEsc = '\x1b';
constexpr char kBel = '\x07';
// A sequence or string longer than this is nothing a terminal sends: it is dropped rather
// than waited for.
constexpr std::size_t kLongestSequence = 256;
constexpr std::size_t kLongestString = 4096;

bool is_parameter(char b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(char b) { return b >= 0x20 && b <= 0x2F; }
bool is_final(char b) { return b >= 0x40 && b <= 0x7E; }

}  // namespace

void Tokenizer::feed(const char *data, std::size_t len, long now_ms) {
    if (len == 0) return;
    settle(now_ms);
    // The rest of a sequence whose ESC timed out: taken as that sequence and dropped.
    if (escape_timed_out_ && pending_.empty() && skip_ == kNoSkip &&
        now_ms - last_byte_at_ <= kLateRestMs && data[0] != '\0' &&
        std::strchr("[O]P_^X", data[0])) {
        pending_ = kEsc;
        late_rest_ = true;
    }
    escape_timed_out_ = false;
    pending_.append(data, len);
    last_byte_at_ = now_ms;  // every wait counts from the last byte that came
    scan(false);
}

bool Tokenizer::next(Token &token, long now_ms) {
    settle(now_ms);
    if (tokens_.empty()) return false;
    token = std::move(tokens_.front());
    tokens_.pop_front();
    return true;
}

// How long what waits may wait after the last byte: -1 when nothing waits or only the rest
// of a UTF-8 character, which is never given up on time.
long Tokenizer::timeout_ms() const {
    if (skip_ != kNoSkip) return kRestTimeoutMs;
    if (pending_.empty()) return -1;
    if (pending_[0] != kEsc) return -1;  // an unfinished UTF-8 character
    // An ESC (or ESC ESC) waits briefly for what may follow; a begun sequence waits long.
    if (pending_.size() == 1 || pending_[1] == kEsc) return kSequenceTimeoutMs;
    return kRestTimeoutMs;
}

long Tokenizer::settle_in_ms(long now_ms) const {
    const long timeout = timeout_ms();
    if (timeout < 0) return -1;
    return std::max(0L, last_byte_at_ + timeout - now_ms);
}

void Tokenizer::settle_all() {
    scan(true);
    skip_ = kNoSkip;
}

std::string Tokenizer::take_pending() {
    std::string bytes;
    for (const Token &t : tokens_) bytes += t.raw;
    tokens_.clear();
    if (!pending_.empty()) bytes.append(pending_, late_rest_ ? 1 : 0, std::string::npos);
    pending_.clear();
    skip_ = kNoSkip;
    late_rest_ = escape_timed_out_ = after_cr_ = false;
    return bytes;
}

void Tokenizer::settle(long now_ms) {
    const long timeout = timeout_ms();
    if (timeout < 0 || now_ms - last_byte_at_ < timeout) return;
    const bool pending_was_empty = pending_.empty();
    const bool only_escapes =
        !late_rest_ && pending_.find_first_not_of(kEsc) == std::string::npos;
    scan(true);
    skip_ = kNoSkip;  // a long silence ends a string that never got its terminator
    escape_timed_out_ = only_escapes && !pending_was_empty;
}

// Drops what belongs to a sequence being skipped at pending_[0]; returns the bytes used (0:
// wait), or ends the skip and returns 0 with `skip_` cleared when the sequence is over.
std::size_t Tokenizer::skip(bool settle_now) {
    const std::size_t n = pending_.size();
    std::size_t j = 0;
    if (skip_ == kSkipSequence) {
        if (skip_in_params_) {
            for (; j < n && is_parameter(pending_[j]); ++j)
                if (pending_[j] < '0' || pending_[j] > '9') skip_dollar_ends_ = false;
            if (j < n) skip_in_params_ = false;
        }
        if (!skip_in_params_ && skip_intermediates_ && !skip_broken_) {
            while (j < n && is_intermediate(pending_[j]) &&
                   !(skip_dollar_ends_ && pending_[j] == '$'))
                ++j;
            // Past the parameters, a parameter byte follows an intermediate: the sequence is
            // broken and is consumed to its final byte.
            if (j < n && is_parameter(pending_[j])) skip_broken_ = true;
        }
        if (skip_broken_)
            while (j < n && (is_parameter(pending_[j]) || is_intermediate(pending_[j]))) ++j;
        if (j < n) {
            // The final byte ends the sequence and goes with it; a foreign byte ends it too,
            // and starts afresh.
            if (is_final(pending_[j]) || (skip_dollar_ends_ && pending_[j] == '$')) ++j;
            skip_ = kNoSkip;
            skip_broken_ = false;
        }
    } else {
        for (; j < n; ++j) {
            if (pending_[j] == kBel) {
                ++j;
                skip_ = kNoSkip;
                break;
            }
            if (pending_[j] == kEsc) {
                if (j + 1 == n && !settle_now) break;  // ESC \ may be on its way
                if (j + 1 < n && pending_[j + 1] == '\\') j += 2;
                skip_ = kNoSkip;
                break;
            }
        }
    }
    if (settle_now) skip_ = kNoSkip;
    return j;
}

void Tokenizer::scan(bool settle_now) {
    std::size_t at = 0;
    while (at < pending_.size()) {
        // The scanners look at pending_ from its start; what is done is erased below.
        if (at > 0) {
            pending_.erase(0, at);
            at = 0;
        }
        Token t;
        std::size_t used = 0;
        const char b = pending_[0];
        if (skip_ != kNoSkip) {
            used = skip(settle_now);
            if (used == 0 && skip_ != kNoSkip) break;
            if (used > 0) {
                t.kind = Token::kDropped;
                t.raw.assign(pending_, 0, used);
                tokens_.push_back(std::move(t));
                at = used;
            }
            continue;
        }
        const bool after_cr = after_cr_;
        after_cr_ = false;
        if (b == '\n' && after_cr) {
            t.kind = Token::kDropped;  // CR LF is one Enter, however it was split
            used = 1;
        } else if (b == kEsc) {
            used = scan_escape(settle_now, t);
        } else if (static_cast<unsigned char>(b) >= 0x80 && utf8_) {
            Utf8Step s = utf8_step(pending_.data(), pending_.size());
            if (s.kind == Utf8Step::kChar) {
                t.kind = Token::kChar;
                t.cp = s.cp;
                used = s.len;
            } else if (s.kind == Utf8Step::kInvalid || settle_now) {
                t.kind = Token::kDropped;
                used = s.len;
            }
        } else if (b == '\r' || b == '\n') {
            t.kind = Token::kEnter;
            after_cr_ = b == '\r';
            used = 1;
        } else {
            t.kind = static_cast<unsigned char>(b) >= 0x80 ? Token::kByte : Token::kChar;
            t.cp = static_cast<unsigned char>(b);
            used = 1;
        }
        if (used == 0) {  // the rest of a sequence is still to come
            after_cr_ = after_cr;
            break;
        }
        t.raw.assign(pending_, 0, used);
        if (late_rest_) {  // its ESC went out as the Escape key already
            late_rest_ = false;
            t = Token{};
            t.kind = Token::kDropped;
            t.raw.assign(pending_, 1, used - 1);
        }
        tokens_.push_back(std::move(t));
        at = used;
    }
    pending_.erase(0, at);
}

// A token starting with ESC at pending_[0]; returns the bytes used, 0 to wait for more.
std::size_t Tokenizer::scan_escape(bool settle_now, Token &t) {
    const std::size_t n = pending_.size();
    if (n == 1) {
        if (!settle_now) return 0;
        t.kind = Token::kEscape;
        return 1;
    }
    const char c = pending_[1];
    if (c == kEsc) {
        if (n == 2 && !settle_now) return 0;
        // rxvt sends Alt with a key as ESC before the key's own sequence.
        t.kind = (n > 2 && (pending_[2] == '[' || pending_[2] == 'O')) ? Token::kAltPrefix
                                                                        : Token::kEscape;
        return 1;
    }
    if (c == '[') return scan_csi(settle_now, t);
    if (c == 'O') return scan_ss3(settle_now, t);
    if (c != '\0' && std::strchr("]P_^X", c)) return scan_string(settle_now, t);
    t.kind = Token::kAltPrefix;  // Alt with a key: the key follows as a token of its own
    return 1;
}

std::size_t Tokenizer::scan_csi(bool settle_now, Token &t) {
    const std::size_t n = pending_.size();
    if (n == 2) {
        if (!settle_now) return 0;
        t.kind = Token::kAltPrefix;  // Alt with '['
        return 1;
    }
    if (pending_[2] == '[') {  // the Linux console's ESC [ [ A .. E
        if (n == 3) {
            if (!settle_now) return 0;
            t.kind = Token::kDropped;
            return 3;
        }
        if (!is_final(pending_[3])) {
            t.kind = Token::kDropped;
            return 3;
        }
        t.kind = Token::kLinuxF;
        t.final_byte = pending_[3];
        return 4;
    }
    if (pending_[2] == 'M') {  // old-style mouse report: button, column, row as bytes
        if (n < 6) {
            if (!settle_now) return 0;
            t.kind = Token::kDropped;
            return n;
        }
        t.kind = Token::kMouseX10;
        return 6;
    }
    std::size_t j = 2;
    while (j < n && is_parameter(pending_[j])) ++j;
    t.params.assign(pending_, 2, j - 2);
    // rxvt ends a Shift-modified key with '$' after its one number (ESC [ 2 $); otherwise
    // '$' is an intermediate byte, as in the mode reports ESC [ ? 2004 ; 1 $ y and
    // ESC [ 4 ; 2 $ y.
    const bool dollar_ends = t.params.find_first_not_of("0123456789") == std::string::npos;
    const std::size_t inter = j;
    while (j < n && is_intermediate(pending_[j]) && !(dollar_ends && pending_[j] == '$')) ++j;
    if (j >= n) {
        if (settle_now) {
            t.kind = Token::kDropped;  // cut short: never shown as text
            t.params.clear();
            return n;
        }
        if (n <= kLongestSequence) return 0;
        skip_ = kSkipSequence;
        skip_dollar_ends_ = dollar_ends;
        skip_in_params_ = j == inter;
        skip_intermediates_ = true;
        skip_broken_ = false;
        t.kind = Token::kDropped;
        t.params.clear();
        return n;
    }
    if (j < n && is_parameter(pending_[j]) && j > inter) {
        // A parameter byte after an intermediate breaks the grammar (libvterm once answered
        // ESC [ - 4 ; 9 R after a shrink): the whole sequence is still consumed to its final
        // byte and dropped, so none of its bytes become keys.
        while (j < n && (is_parameter(pending_[j]) || is_intermediate(pending_[j]))) ++j;
        if (j >= n) {
            t.kind = Token::kDropped;
            if (settle_now) return n;
            if (n <= kLongestSequence) return 0;
            skip_ = kSkipSequence;
            skip_broken_ = true;
            return n;
        }
        t.kind = Token::kDropped;
        return is_final(pending_[j]) ? j + 1 : j;
    }
    const char f = pending_[j];
    if (!is_final(f) && !(dollar_ends && f == '$')) {
        // A byte that cannot belong to the sequence: what came before it is dropped.
        t.kind = Token::kDropped;
        t.params.clear();
        return j;
    }
    if (j + 1 > kLongestSequence) {
        t.kind = Token::kDropped;
        t.params.clear();
        return j + 1;
    }
    t.kind = Token::kCsi;
    t.intermediates.assign(pending_, inter, j - inter);
    t.final_byte = f;
    return j + 1;
}

std::size_t Tokenizer::scan_ss3(bool settle_now, Token &t) {
    const std::size_t n = pending_.size();
    if (n == 2) {
        if (!settle_now) return 0;
        t.kind = Token::kAltPrefix;  // Alt with 'O'
        return 1;
    }
    std::size_t j = 2;
    while (j < n && is_parameter(pending_[j])) ++j;
    if (j >= n) {
        if (settle_now) {
            t.kind = Token::kDropped;
            return n;
        }
        if (n <= kLongestSequence) return 0;
        skip_ = kSkipSequence;
        skip_dollar_ends_ = false;
        skip_in_params_ = true;
        skip_intermediates_ = false;
        skip_broken_ = false;
        t.kind = Token::kDropped;
        return n;
    }
    if (!is_final(pending_[j]) || j + 1 > kLongestSequence) {
        t.kind = Token::kDropped;
        return is_final(pending_[j]) ? j + 1 : j;
    }
    t.kind = Token::kSs3;
    t.params.assign(pending_, 2, j - 2);
    t.final_byte = pending_[j];
    return j + 1;
}

// OSC, DCS, APC, PM, SOS: up to the string terminator ESC \ (or BEL, which OSC answers use).
std::size_t Tokenizer::scan_string(bool settle_now, Token &t) {
    const std::size_t n = pending_.size();
    t.final_byte = pending_[1];
    for (std::size_t k = 2; k < n; ++k) {
        if (pending_[k] == kBel) {
            t.kind = k + 1 > kLongestString ? Token::kDropped : Token::kString;
            return k + 1;
        }
        if (pending_[k] == kEsc) {
            if (k + 1 == n) break;
            if (pending_[k + 1] == '\\') {
                t.kind = k + 2 > kLongestString ? Token::kDropped : Token::kString;
                return k + 2;
            }
            t.kind = Token::kDropped;  // a new sequence cuts the string short
            return k;
        }
    }
    t.kind = Token::kDropped;
    if (settle_now) return n;
    if (n <= kLongestString) return 0;
    // Too long for an answer: dropped as it comes, up to its terminator. A trailing ESC
    // waits, since it may start the terminator.
    skip_ = kSkipString;
    return pending_[n - 1] == kEsc ? n - 1 : n;
}

}  // namespace platform
