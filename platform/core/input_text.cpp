// Text coming in to code page 437, one character at a time.
#include "core/input_text.h"

#include "core/cp437.h"
#include "core/utf8.h"
#include "platform/key_codes.h"

namespace platform {

namespace {

ByteTable make_identity() {
    ByteTable t{};
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    return t;
}

}  // namespace

const ByteTable &identity_byte_table() {
    static const ByteTable table = make_identity();
    return table;
}

InputStep InputText::none(std::size_t len) const {
    if (from_keyboard_) return {InputStep::kNone, -1, len, false};
    return {InputStep::kCode, '?', len, false};
}

InputStep InputText::step(const char *data, std::size_t n, bool at_end) {
    const auto byte = static_cast<unsigned char>(data[0]);
    if (second_code_next_) {
        // The second code of a key written as two bytes: the byte as it is.
        second_code_next_ = false;
        return {InputStep::kCode, byte, 1, false};
    }
    if (!utf8_) {
        const int code = byte_to_cp437(*table_, byte);
        if (code < 0) return none(1);
        const bool prefix = !from_keyboard_ && keycode::is_prefix_code(byte) && code == byte;
        second_code_next_ = prefix;
        return {InputStep::kCode, code, 1, prefix};
    }
    const Utf8Step s = utf8_step(data, n);
    if (s.kind == Utf8Step::kIncomplete && !at_end) return {InputStep::kWait, -1, 0, false};
    if (s.kind == Utf8Step::kChar) {
        const int code = unicode_to_cp437(s.cp);
        if (code < 0) return none(s.len);
        const bool prefix = !from_keyboard_ && s.cp == keycode::kFunctionPrefix;
        second_code_next_ = prefix;
        return {InputStep::kCode, code, s.len, prefix};
    }
    // No UTF-8. A script of keys writes the prefix 224 as a byte of its own: that byte
    // stays the prefix, and the byte after it is its second code.
    if (!from_keyboard_ && byte == keycode::kExtendedPrefix) {
        second_code_next_ = true;
        return {InputStep::kCode, byte, 1, true};
    }
    return none(s.kind == Utf8Step::kIncomplete ? s.len : 1);
}

}  // namespace platform
