// The key decoder fed byte strings at simulated times: key sequences of the usual terminals
// to the original platform's codes, the wait for a lone ESC, UTF-8 to code page 437.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using platform::KeyDecoder;

namespace {

// Bytes arriving at a time (milliseconds).
struct Chunk {
    std::string bytes;
    // The feed time in milliseconds, from which the ESC wait is counted.
    long at;
};

// Every code the decoder delivers at `when`.
std::vector<int> codes_at(KeyDecoder &d, long when) {
    std::vector<int> out;
    // next_code answers a negative value once nothing is ready at `when`.
    for (int c = d.next_code(when); c >= 0; c = d.next_code(when)) out.push_back(c);
    return out;
}

// A fresh decoder takes every chunk at its own time and is read only once, at read_at, so no chunk
// is settled by a read before the next arrives.
std::vector<int> decode(const std::vector<Chunk> &chunks, long read_at) {
    KeyDecoder d;
    for (const Chunk &c : chunks) d.feed(c.bytes, c.at);
    return codes_at(d, read_at);
}

const std::string E = "\x1b";

// Keys of two codes come out as both codes in order, others as one; CR LF in one feed is a single
// 13, and the NUL byte of Ctrl-@ gives two codes, 0 then 3.
TEST(KeyDecoder, SequencesOfTheKeyTable) {
    struct Case {
        std::string bytes;
        std::vector<int> codes;
        const char *key;
    } cases[] = {
        {"a", {97}, "letter"},
        {"\x1b[A", {224, 72}, "Up"},
        {"\x1b[B", {224, 80}, "Down"},
        {"\x1b[D", {224, 75}, "Left"},
        {"\x1b[C", {224, 77}, "Right"},
        {"\x1bOA", {224, 72}, "Up, ESC O form"},
        {"\x1bOB", {224, 80}, "Down, ESC O form"},
        {"\x1bOD", {224, 75}, "Left, ESC O form"},
        {"\x1bOC", {224, 77}, "Right, ESC O form"},
        {"\x1b[H", {224, 71}, "Home"},
        {"\x1bOH", {224, 71}, "Home, ESC O form"},
        {"\x1b[1~", {224, 71}, "Home, VT220"},
        {"\x1b[7~", {224, 71}, "Home, rxvt"},
        {"\x1b[F", {224, 79}, "End"},
        {"\x1bOF", {224, 79}, "End, ESC O form"},
        {"\x1b[4~", {224, 79}, "End, VT220"},
        {"\x1b[8~", {224, 79}, "End, rxvt"},
        {"\x1b[5~", {224, 73}, "PgUp"},
        {"\x1b[6~", {224, 81}, "PgDn"},
        {"\x1b[2~", {224, 82}, "Insert"},
        {"\x1b[3~", {224, 83}, "Delete"},
        {"\x1bOP", {0, 59}, "F1"},
        {"\x1bOQ", {0, 60}, "F2"},
        {"\x1bOR", {0, 61}, "F3"},
        {"\x1bOS", {0, 62}, "F4"},
        {"\x1b[11~", {0, 59}, "F1, rxvt"},
        {"\x1b[12~", {0, 60}, "F2, rxvt"},
        {"\x1b[13~", {0, 61}, "F3, rxvt"},
        {"\x1b[14~", {0, 62}, "F4, rxvt"},
        {"\x1b[15~", {0, 63}, "F5"},
        {"\x1b[17~", {0, 64}, "F6"},
        {"\x1b[18~", {0, 65}, "F7"},
        {"\x1b[19~", {0, 66}, "F8"},
        {"\x1b[20~", {0, 67}, "F9"},
        {"\x1b[21~", {0, 68}, "F10"},
        {"\x1b[23~", {224, 133}, "F11"},
        {"\x1b[24~", {224, 134}, "F12"},
        {"\x1b[[A", {0, 59}, "F1, Linux console"},
        {"\x1b[[B", {0, 60}, "F2, Linux console"},
        {"\x1b[[C", {0, 61}, "F3, Linux console"},
        {"\x1b[[D", {0, 62}, "F4, Linux console"},
        {"\x1b[[E", {0, 63}, "F5, Linux console"},
        {"\x1bOM", {13}, "keypad Enter"},
        {"\r", {13}, "Enter as CR"},
        {"\n", {13}, "Enter as LF"},
        {"\r\n", {13}, "Enter as CR LF is one key"},
        {"\x7f", {8}, "Backspace as DEL"},
        {"\b", {8}, "Backspace as BS"},
        {"\t", {9}, "Tab"},
        {"\x03", {3}, "Ctrl-C as a byte"},
        {"\x04", {4}, "Ctrl-D"},
        {std::string(1, '\0'), {0, 3}, "Ctrl-@"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(decode({{c.bytes, 0}}, 0), c.codes) << c.key;
    }
}

// Modifier parameters and rxvt's modifier finals are thrown away, leaving the base key:
// "\x1b[1;5A" gives the same codes as "\x1b[A"; an ESC before a key is dropped the same way, and
// in the "u" form the first parameter is the code, so 97 gives 'a'.
TEST(KeyDecoder, ModifiedKeysGiveTheirBaseKey) {
    struct Case {
        std::string bytes;
        std::vector<int> codes;
        const char *key;
    } cases[] = {
        {"\x1b[1;5A", {224, 72}, "Ctrl+Up"},
        {"\x1b[1;2B", {224, 80}, "Shift+Down"},
        {"\x1b[1;3D", {224, 75}, "Alt+Left"},
        {"\x1b[1;5H", {224, 71}, "Ctrl+Home"},
        {"\x1b[1;2P", {0, 59}, "Shift+F1"},
        {"\x1b[1;5R", {0, 61}, "Ctrl+F3"},
        {"\x1b[3;5~", {224, 83}, "Ctrl+Delete"},
        {"\x1b[15;2~", {0, 63}, "Shift+F5"},
        {"\x1b[24;6~", {224, 134}, "Ctrl+Shift+F12"},
        {"\x1bO5P", {0, 59}, "Ctrl+F1, old xterm"},
        {"\x1b[5^", {224, 73}, "Ctrl+PgUp, rxvt"},
        {"\x1b[2$", {224, 82}, "Shift+Insert, rxvt"},
        {"\x1b[3@", {224, 83}, "Ctrl+Shift+Delete, rxvt"},
        {"\x1b[a", {224, 72}, "Shift+Up, rxvt"},
        {"\x1bOd", {224, 75}, "Ctrl+Left, rxvt"},
        {"\x1b\x1b[A", {224, 72}, "Alt+Up, rxvt"},
        {"\x1bx", {'x'}, "Alt+x"},
        {"\x1b\x7f", {8}, "Alt+Backspace"},
        {"\x1b[Z", {9}, "Shift+Tab"},
        {"\x1b[97;5u", {'a'}, "Ctrl+a as a code point"},
        {"\x1b[13u", {13}, "Enter as a code point"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(decode({{c.bytes, 0}}, 0), c.codes) << c.key;
    }
}

// The b after each sequence shows that dropping it swallows nothing more; '$' ends rxvt's
// Shift+Insert only as a final byte, while before 'y' it is an intermediate; keypad 5 gives no
// code at all, and a control byte inside a sequence ends it and still comes out as its own code.
TEST(KeyDecoder, UnknownSequencesAreDroppedNotShown) {
    struct Case {
        std::string bytes;
        std::vector<int> codes;
        const char *what;
    } cases[] = {
        {"\x1b[99~b", {'b'}, "unknown number"},
        {"\x1b[?1;2cb", {'b'}, "a device-attributes reply"},
        {"\x1b[12;40Rb", {'b'}, "a cursor position report"},
        {"\x1b[<0;3;4Mb", {'b'}, "a mouse report"},
        {"\x1b[200~b", {'b'}, "a paste bracket"},
        {"\x1b[?2004;1$yb", {'b'}, "a mode report, whose '$' is not rxvt's Shift"},
        {"\x1b[2$b", {224, 82, 'b'}, "rxvt Shift+Insert still ends at '$'"},
        {"\x1bOzb", {'b'}, "unknown ESC O letter"},
        {"\x1b[E", {}, "keypad 5"},
        {"\x1b[1;5\x03", {3}, "a sequence cut by a control byte"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(decode({{c.bytes, 0}}, 0), c.codes) << c.what;
    }
}

// The wait for a lone ESC is 50 ms from its feed time: nothing at 49, Escape at 50. Feed times
// decide, not the read: with "[A" fed at 60 the ESC has already timed out, so it stays Escape and
// '[' and 'A' become keys. An unfinished sequence that times out is dropped, except ESC [ which
// gives '['; the forty-digit case is dropped at 1, well before 50.
TEST(KeyDecoder, LoneEscapeIsToldFromASequenceByTime) {
    struct Case {
        std::vector<Chunk> chunks;
        long read_at;
        std::vector<int> codes;
        const char *what;
    } cases[] = {
        {{{E, 0}}, 0, {}, "ESC alone waits"},
        {{{E, 0}}, 49, {}, "still waiting just before the timeout"},
        {{{E, 0}}, 50, {27}, "the Escape key after the timeout"},
        {{{E, 0}, {"[A", 10}}, 10, {224, 72}, "a sequence split across reads"},
        {{{E + "[", 0}, {"1;5", 20}, {"A", 40}}, 40, {224, 72}, "split in three"},
        {{{E, 0}, {"[A", 60}}, 60, {27, '[', 'A'}, "ESC, then keys after the timeout"},
        {{{E + E, 0}}, 50, {27, 27}, "two Escape keys"},
        {{{E + "[", 0}}, 50, {'['}, "ESC [ alone is Alt+["},
        {{{E + "[1;", 0}}, 50, {}, "an unfinished sequence is dropped"},
        {{{E + "[1;", 0}, {"x", 80}}, 80, {'x'}, "and the next key is not swallowed"},
        {{{"a" + E, 0}}, 0, {'a'}, "a key before a pending ESC comes at once"},
        {{{E + "[" + std::string(40, '1'), 0}, {"b", 1}}, 1, {'b'},
         "a sequence too long for a key is dropped without waiting"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(decode(c.chunks, c.read_at), c.codes) << c.what;
    }
}

TEST(KeyDecoder, SettlesAtTheEndOfInput) {
    KeyDecoder d;
    d.feed(E, 0);
    // ESC fed at 0, asked at 20: 30 of the 50 ms remain.
    EXPECT_EQ(d.settle_in_ms(20), 30);
    d.settle_all();
    EXPECT_EQ(d.settle_in_ms(20), -1);
    EXPECT_EQ(codes_at(d, 20), std::vector<int>{27});
}

// All cases are read at 5, after their last chunk; a character with no code page 437 code is
// dropped while the b after it survives, and a-umlaut becomes 132, sharp s 225, the smiling face
// 1.
TEST(KeyDecoder, Utf8CharactersBecomeCodePage437) {
    struct Case {
        std::vector<Chunk> chunks;
        std::vector<int> codes;
        const char *what;
    } cases[] = {
        {{{"\xC3\xA4", 0}}, {132}, "a-umlaut"},
        {{{"\xC3", 0}, {"\xA4", 5}}, {132}, "split across reads"},
        {{{"\xE2\x98", 0}, {"\xBA", 5}}, {1}, "the smiling face, split"},
        {{{"\xC3\x9F", 0}}, {225}, "sharp s"},
        {{{"\xE2\x82\xAC" "b", 0}}, {'b'}, "the euro sign has no code: dropped"},
        {{{"\xF0\x9F\x98\x80" "b", 0}}, {'b'}, "an emoji: dropped"},
        {{{"\xC3" "A", 0}}, {'A'}, "a broken character"},
        {{{"\x80" "A", 0}}, {'A'}, "a stray continuation byte"},
        {{{"\xE0\x80\xAF" "A", 0}}, {'A'}, "an overlong form"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(decode(c.chunks, 5), c.codes) << c.what;
    }
    // Even long past the 50 ms ESC wait, the first byte of a character gives nothing.
    KeyDecoder d;
    d.feed("\xC3", 0);
    EXPECT_EQ(codes_at(d, 10), std::vector<int>{});
    EXPECT_EQ(codes_at(d, 60), std::vector<int>{});  // an unfinished character never shows
}

// Ctrl-L gives no code but sets a flag that take_repaint_request returns and clears, so a second
// call sees false; the keys around it come through in order.
TEST(KeyDecoder, CtrlLAsksForARepaintInsteadOfAKey) {
    KeyDecoder d;
    d.feed("a\x0c" "b", 0);
    EXPECT_EQ(codes_at(d, 0), (std::vector<int>{'a', 'b'}));
    EXPECT_TRUE(d.take_repaint_request());
    EXPECT_FALSE(d.take_repaint_request());
}

TEST(KeyDecoder, TwoCodeKeysDeliverThePrefixThenTheSecondCode) {
    KeyDecoder d;
    d.feed("\x1b[Ax", 0);
    EXPECT_EQ(d.next_code(0), 224);
    // last_was_prefix tells the 224 that opens a two-code key from the same value delivered as a
    // key of its own; drop_second_code discards only a pending second code, skipping the 59 after
    // F1's 0 so y comes next, and leaving z alone when none is pending.
    EXPECT_TRUE(d.last_was_prefix());
    EXPECT_EQ(d.next_code(0), 72);
    EXPECT_FALSE(d.last_was_prefix());
    EXPECT_EQ(d.next_code(0), 'x');
    // The pause command takes a key whole: the second code is dropped, nothing else.
    d.feed("\x1bOPy", 0);
    EXPECT_EQ(d.next_code(0), 0);
    d.drop_second_code();
    EXPECT_EQ(d.next_code(0), 'y');
    d.drop_second_code();  // no second code pending: nothing is lost
    d.feed("z", 0);
    EXPECT_EQ(d.next_code(0), 'z');
    // A typed alpha is code 224 too, but a key of its own.
    d.feed("\xCE\xB1", 0);
    EXPECT_EQ(d.next_code(0), 224);
    EXPECT_FALSE(d.last_was_prefix());
}

// take_raw gives the bytes behind the key whose first code was last read and then empties, so a
// second code brings none; the bytes of a dropped sequence, and the ESC dropped before x, go with
// the next delivered key.
TEST(KeyDecoder, KeepsTheBytesBehindEachKey) {
    KeyDecoder d;
    d.feed("\x1b[Aq\x1b[99~\x1bxz", 0);
    EXPECT_EQ(d.take_raw(), "") << "nothing taken yet";
    EXPECT_EQ(d.next_code(0), 224);
    EXPECT_EQ(d.take_raw(), "\x1b[A");
    EXPECT_EQ(d.next_code(0), 72);
    EXPECT_EQ(d.take_raw(), "");
    EXPECT_EQ(d.next_code(0), 'q');
    EXPECT_EQ(d.take_raw(), "q");
    EXPECT_EQ(d.next_code(0), 'x');
    EXPECT_EQ(d.take_raw(), "\x1b[99~\x1bx") << "a dropped sequence goes with the next key";
    EXPECT_EQ(d.next_code(0), 'z');
    EXPECT_EQ(d.take_raw(), "z");
}

}  // namespace
