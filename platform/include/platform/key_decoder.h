// The key decoder: turns the bytes a terminal sends for keys into the key codes the
// original platform delivered. Fed bytes and the time they arrived; reads nothing itself.
#ifndef PLATFORM_KEY_DECODER_H
#define PLATFORM_KEY_DECODER_H

#include <cstddef>
#include <deque>
#include <string>

#include "platform/api.h"

namespace platform {

// Prefixes of the keys that deliver two codes.
constexpr int kFunctionPrefix = 0;    // F1-F10
constexpr int kExtendedPrefix = 224;  // arrows, editing keys, F11, F12

class PLATFORM_API KeyDecoder {
public:
    // How long an ESC (or an unfinished sequence) waits for the rest of a sequence.
    static constexpr long kSequenceTimeoutMs = 50;

    // Bytes as they arrived at now_ms (any monotonic millisecond clock).
    void feed(const char *data, std::size_t len, long now_ms);
    void feed(const std::string &bytes, long now_ms) { feed(bytes.data(), bytes.size(), now_ms); }

    // True when a code can be taken at now_ms.
    bool has_code(long now_ms);
    // The next code 0-255 at now_ms, or -1 when none is ready.
    int next_code(long now_ms);
    // True when the code just taken was the prefix of a two-code key.
    bool last_was_prefix() const { return last_was_prefix_; }
    // Drops the second code of the two-code key whose prefix was just taken.
    void drop_second_code();

    // Milliseconds until unfinished bytes settle (the wait for the rest of a sequence),
    // or -1 when nothing waits.
    long settle_in_ms(long now_ms) const;
    // The input has ended: what waits settles now (a lone ESC is the Escape key).
    void settle_all();

    // Ctrl-L asks for the screen to be painted afresh instead of delivering a key.
    bool take_repaint_request();

    // The bytes behind the codes taken since the last call, with those of sequences that
    // were dropped on the way (for a tool that shows what the terminal sends).
    std::string take_raw();

private:
    struct Code {
        int code;
        bool prefix;
        bool second;
        std::string raw;  // the bytes it came from (on the first code of a key)
    };
    void settle(long now_ms);
    void decode(bool settle_now);
    void emit(int code) { codes_.push_back(Code{code, false, false, {}}); }
    void emit_pair(int prefix, int second) {
        codes_.push_back(Code{prefix, true, false, {}});
        codes_.push_back(Code{second, false, true, {}});
    }
    void emit_byte(unsigned char b);
    void emit_unicode(char32_t cp);
    std::size_t decode_escape(bool settle_now);
    std::size_t decode_utf8(bool settle_now);
    bool emit_csi(const std::string &params, char final_byte, bool linux_function);
    bool emit_ss3(const std::string &params, char final_byte);
    bool emit_letter_key(char final_byte, int first_param, int param_count);

    std::string pending_;    // bytes not decoded yet
    long pending_since_ = 0; // when the oldest of them arrived
    std::deque<Code> codes_;
    bool last_was_prefix_ = false;
    int repaint_requests_ = 0;
    std::string unclaimed_raw_;  // bytes decoded into no code yet
    std::string taken_raw_;
};

}  // namespace platform

#endif
