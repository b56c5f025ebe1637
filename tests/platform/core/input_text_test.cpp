// Text coming in to code page 437: UTF-8 or a locale's bytes through its table, with what
// has no code dropped from a keyboard and '?' from a pipe, and the prefix bytes of a script
// of keys told from typed characters.
#include "core/input_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::ByteTable;
using platform::InputStep;
using platform::InputText;

namespace {

// The codes of `bytes` as a reader of standard input takes them, a raw prefix marked as
// code + 1000; a character still unfinished at the end waits unless the input ended.
std::vector<int> codes(InputText text, const std::string &bytes, bool at_end = true) {
    std::vector<int> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const InputStep s = text.step(bytes.data() + at, bytes.size() - at, at_end);
        if (s.kind == InputStep::kWait) {
            out.push_back(-1);
            break;
        }
        at += s.len;
        if (s.kind == InputStep::kCode) out.push_back(s.raw_prefix ? 1000 + s.code : s.code);
    }
    return out;
}

TEST(InputText, Utf8FromAPipeAndFromAKeyboard) {
    const InputText pipe(true, false), keyboard(true, true);
    struct Case {
        std::string bytes;
        std::vector<int> from_pipe, from_keyboard;
        const char *what;
    } cases[] = {
        {"a\xC3\xA4\xC3\x9F", {'a', 132, 225}, {'a', 132, 225}, "characters with a code"},
        {"x\xC3y", {'x', '?', 'y'}, {'x', 'y'}, "a broken character"},
        {"\xFF\x80" "z", {'?', '?', 'z'}, {'z'}, "bytes that start no character"},
        {"\xE0\x80\xAF", {1224, 128, '?'}, {}, "an overlong form: 224 from a pipe is a prefix"},
        {"\xE2\x82\xAC", {'?'}, {}, "a character without a code"},
        {"\xCE\xB1" "b", {224, 'b'}, {224, 'b'}, "a typed alpha is no prefix"},
        {"\xE0H\xE0\x85", {1224, 'H', 1224, 133}, {'H'}, "a script's arrow and F11"},
        {std::string("\0;", 2), {1000, ';'}, {0, ';'}, "a script's F1"},
        {"\xC3", {'?'}, {}, "a character cut by the end of input"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(codes(pipe, c.bytes), c.from_pipe) << c.what;
        EXPECT_EQ(codes(keyboard, c.bytes), c.from_keyboard) << c.what;
    }
    EXPECT_EQ(codes(pipe, "a\xE2\x98", false), (std::vector<int>{'a', -1}))
        << "an unfinished character waits for its other bytes";
}

TEST(InputText, OtherCodesetsGoThroughTheirTable) {
    ByteTable latin1 = platform::identity_byte_table();
    latin1[0xE4] = 132;  // ä
    latin1[0xA4] = -1;   // the currency sign has no code
    latin1[0xE0] = 133;  // à
    const InputText pipe(false, false, latin1), keyboard(false, true, latin1);
    EXPECT_EQ(codes(pipe, "\xE4\xA4\xE0"), (std::vector<int>{132, '?', 133}));
    EXPECT_EQ(codes(keyboard, "\xE4\xA4\xE0"), (std::vector<int>{132, 133}));
    const InputText identity(false, false);
    EXPECT_EQ(codes(identity, "\xE0H\x81"), (std::vector<int>{1224, 'H', 0x81}))
        << "a codeset that is code page 437: 224 from a pipe leads a two-code key";
}

}  // namespace
