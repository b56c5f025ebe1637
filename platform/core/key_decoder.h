// The key decoder: what each token from the terminal means. Keys become the codes the
// original platform delivered; terminal reports (cursor position, device attributes, mode,
// colour, focus, mouse) are never keys; a cursor position report is kept for the asker.
#ifndef PLATFORM_KEY_DECODER_H
#define PLATFORM_KEY_DECODER_H

#include <cstdint>

#include "core/codeset.h"
#include "core/tokenizer.h"

namespace platform {

// Prefixes of the keys that deliver two codes.
constexpr int kFunctionPrefix = 0;    // F1-F10
constexpr int kExtendedPrefix = 224;  // arrows, editing keys, F11, F12

// One key as the programs see it.
struct Key {
    enum Kind {
        kText,     // a typed character, `code` its CP437 code (Tab, and ☺ or α too)
        kControl,  // a control key: Enter 13, Backspace 8, Escape 27, Ctrl-letters 1-26
        kTwoCode   // a key without a character: `code` is its prefix (0 or 224), then `second`
    };
    Kind kind = kText;
    std::uint8_t code = 0;
    std::uint8_t second = 0;
    bool pasted = false;  // arrived inside a bracketed paste
};

class KeyDecoder {
public:
    enum Event {
        kNothing,          // dropped bytes, a report nobody asked for
        kKeyEvent,         // a key
        kRepaint,          // Ctrl-L: the user asks for a fresh screen
        kCursorPosition,   // the answer to a cursor position request
        kDeviceAttributes, // the answer to a device attributes request
    };

    // What the token means; for a key, fills `key`.
    Event decode(const Token &token, Key &key);

    // Where input is not UTF-8: the CP437 code of each byte from 0x80 up (until set: the
    // byte's own value).
    void set_byte_codes(const ByteCodes &codes) { byte_codes_ = codes; }

    // A cursor position request went out: the next position report answers it, however
    // late it comes (until then ESC [ 1 ; n R is such an answer, not Shift-F3).
    void expect_cursor_position() { position_expected_ = true; }
    // The last answer: 0-based column and row.
    int reported_col() const { return col_; }
    int reported_row() const { return row_; }

private:
    Event csi(const Token &t, Key &key);
    Event ss3(const Token &t, Key &key);
    Event cursor_report(int row, int col);

    ByteCodes byte_codes_ = identity_byte_codes();
    bool position_expected_ = false;
    bool in_paste_ = false;
    int col_ = 0, row_ = 0;
};

}  // namespace platform

#endif
