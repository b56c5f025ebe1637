// The tokenizer: splits everything a terminal sends into tokens (characters, control bytes,
// escape sequences, control strings, mouse reports). Fed bytes and the time they arrived;
// it reads nothing itself and knows nothing of keys.
#ifndef PLATFORM_TOKENIZER_H
#define PLATFORM_TOKENIZER_H

#include <cstddef>
#include <deque>
#include <string>

namespace platform {

struct Token {
    enum Kind {
        kChar,        // one character: `cp` (a byte below 0x80, or a decoded UTF-8 character)
        kByte,        // a byte from 0x80 up taken as it is (`cp`), where input is not UTF-8
        kEnter,       // CR, LF, or CR LF arriving together
        kEscape,      // ESC on its own: nothing followed it in time
        kAltPrefix,   // ESC that leads a key (Alt with the key, or rxvt's ESC ESC [ ...)
        kCsi,         // ESC [ params intermediates final
        kSs3,         // ESC O params final
        kLinuxF,      // ESC [ [ letter: the Linux console's F1-F5
        kString,      // OSC, DCS, APC, PM or SOS, up to its terminator
        kMouseX10,    // ESC [ M and three bytes
        kDropped      // bytes that make no token: broken UTF-8, a cut or overlong sequence
    };
    Kind kind = kDropped;
    char32_t cp = 0;          // kChar, kByte
    std::string params;       // kCsi, kSs3: parameter bytes, a private marker included
    std::string intermediates;
    char final_byte = 0;      // kCsi, kSs3, kLinuxF; kString: its introducer (']', 'P' ...)
    std::string raw;          // the bytes it came from
};

class Tokenizer {
public:
    // How long an ESC waits, after the last byte that came, for the rest of a sequence.
    static constexpr long kSequenceTimeoutMs = 50;
    // How long a sequence that has begun (ESC [, ESC O, a control string) waits, after its
    // last byte, for the rest: a slow link or a multiplexer may deliver it in pieces.
    static constexpr long kRestTimeoutMs = 1000;
    // An ESC that was taken as the Escape key since nothing followed in time: when a byte
    // that starts a sequence or a control string ('[', 'O', ']', 'P', '_', '^', 'X') still
    // comes within this long, it is the rest of that sequence arriving late, and it is
    // dropped rather than typed.
    static constexpr long kLateRestMs = 250;

    // utf8: bytes from 0x80 up are UTF-8; otherwise each is a character of its own.
    explicit Tokenizer(bool utf8 = true) : utf8_(utf8) {}

    // Bytes as they arrived at now_ms (any monotonic millisecond clock).
    void feed(const char *data, std::size_t len, long now_ms);
    void feed(const std::string &bytes, long now_ms) { feed(bytes.data(), bytes.size(), now_ms); }

    // The next whole token at now_ms: false when none is ready (an unfinished sequence
    // waits its timeout after the last byte that came, then it settles; an unfinished
    // UTF-8 character waits for its next byte however long that takes).
    bool next(Token &token, long now_ms);

    // Milliseconds until unfinished bytes settle, or -1 when nothing waits.
    long settle_in_ms(long now_ms) const;
    // The input has ended: what waits settles now (a lone ESC is the Escape key).
    void settle_all();
    // The bytes not made into tokens yet and the tokens not taken, as bytes; the tokenizer
    // starts afresh.
    std::string take_pending();

private:
    void settle(long now_ms);
    long timeout_ms() const;
    void scan(bool settle_now);
    std::size_t scan_escape(bool settle_now, Token &t);
    std::size_t scan_csi(bool settle_now, Token &t);
    std::size_t scan_ss3(bool settle_now, Token &t);
    std::size_t scan_string(bool settle_now, Token &t);

    // What is skipped of a sequence that grew too long for anything a terminal sends: the
    // rest of it is dropped as it arrives, so where the input was split never matters.
    enum Skip { kNoSkip, kSkipSequence, kSkipString };
    std::size_t skip(bool settle_now);

    bool utf8_;
    Skip skip_ = kNoSkip;
    bool skip_dollar_ends_ = false;  // in a skipped CSI, '$' is a final byte
    bool skip_in_params_ = false;    // a skipped sequence is still in its parameter bytes
    bool skip_intermediates_ = false;  // intermediate bytes may follow them (CSI, not SS3)
    bool skip_broken_ = false;       // a parameter byte came after an intermediate (CSI)
    bool after_cr_ = false;          // the last token was a CR: an LF now belongs to it
    std::string pending_;     // bytes not tokenized yet
    long last_byte_at_ = 0;   // when the last byte arrived
    bool escape_timed_out_ = false;  // the last token was an ESC settled by its timeout
    bool late_rest_ = false;  // pending_ starts with an ESC already delivered as Escape
    std::deque<Token> tokens_;
};

}  // namespace platform

#endif
