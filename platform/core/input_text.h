// Text coming in, to code page 437: UTF-8 (or, in another locale, bytes of its codeset
// through a table) becomes codes, with the policy for what has no code: dropped from a
// keyboard, '?' from a pipe. One character at a time, so every reader of standard input
// decodes the same way.
#ifndef PLATFORM_INPUT_TEXT_H
#define PLATFORM_INPUT_TEXT_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// For an input that is not UTF-8: the CP437 code of each byte of the locale's codeset, -1
// where the code page has none.
using ByteTable = std::array<std::int16_t, 256>;

// Each byte is its own code (a codeset that is code page 437 itself).
const ByteTable &identity_byte_table();

// The CP437 code of a byte of a codeset that is not UTF-8, -1 for none.
inline int byte_to_cp437(const ByteTable &table, unsigned char byte) { return table[byte]; }

// What the bytes at the start of a buffer give.
struct InputStep {
    enum Kind {
        kCode,  // `code`, from `len` bytes
        kNone,  // `len` bytes that give no code (dropped from a keyboard)
        kWait   // the start of a character whose other bytes have not come yet
    } kind;
    int code;
    std::size_t len;
    // The code is 0 or 224 as a byte of its own (not a decoded character such as α): in a
    // script of keys it leads a two-code key, and the next byte is its second code.
    bool raw_prefix;
};

class InputText {
public:
    // utf8: the bytes are UTF-8; otherwise each byte goes through `table`, which must
    // outlive this object. from_keyboard: what has no code is dropped instead of '?'.
    InputText(bool utf8, bool from_keyboard, const ByteTable &table = identity_byte_table())
        : utf8_(utf8), from_keyboard_(from_keyboard), table_(&table) {}

    // Decodes the character at data[0] (n > 0). at_end: no more bytes will come, so an
    // unfinished character is complete as it is (no code). Call in order over one stream:
    // it remembers whether the next byte is the second code of a two-code key.
    InputStep step(const char *data, std::size_t n, bool at_end);

    // Forgets the stream's place (a new input).
    void reset() { second_code_next_ = false; }

private:
    InputStep none(std::size_t len) const;

    bool utf8_;
    bool from_keyboard_;
    const ByteTable *table_;
    bool second_code_next_ = false;
};

}  // namespace platform

#endif
