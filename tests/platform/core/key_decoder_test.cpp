// The key decoder behind the tokenizer, chained as the key reader chains them, fed byte
// strings at simulated times: key sequences of the usual terminals to the original platform's
// codes, terminal reports that are never keys, the wait for a lone ESC, UTF-8 to code page 437,
// and the key reader itself at any pace. Every case here goes through both units, since what
// matters is the key that comes out; the tokens alone are tested in tokenizer_test.
#include "core/codeset.h"
#include "core/input_buffer.h"
#include "core/key_decoder.h"
#include "core/key_reader.h"
#include "core/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using platform::InputBuffer;
using platform::Key;
using platform::KeyDecoder;
using platform::KeyReader;
using platform::Token;
using platform::Tokenizer;

namespace {

// Bytes arriving at a time (milliseconds).
struct Chunk {
    // The arrival time handed to the tokenizer; within one case the times do not decrease.
    std::string bytes;
    long at;
};

// The tokenizer and the decoder as a terminal's key reader chains them.
struct Keys {
    // The tokenizer splits bytes into tokens by their times, and the decoder turns each token into
    // a key or another event. The eight-bit codeset test builds Keys by brace initialization in
    // this field order.
    Tokenizer tokenizer;
    KeyDecoder decoder;
    int repaints = 0;

    void feed(const std::string &bytes, long at) { tokenizer.feed(bytes, at); }

    // Every key ready at `when`, as the codes _getch delivers for them.
    std::vector<int> codes_at(long when) {
        // next hands out only tokens ready at `when`; an ESC still inside its wait stays in the
        // tokenizer for a later call. Events other than keys add no code. A two-code key adds its
        // prefix and then its second code, as two _getch calls would: Up gives 224 then 72.
        std::vector<int> out;
        Token t;
        while (tokenizer.next(t, when)) {
            Key k;
            KeyDecoder::Event e = decoder.decode(t, k);
            if (e == KeyDecoder::kRepaint) ++repaints;
            if (e != KeyDecoder::kKeyEvent) continue;
            out.push_back(k.code);
            if (k.kind == Key::kTwoCode) out.push_back(k.second);
        }
        return out;
    }
};

// Each call uses a fresh tokenizer and decoder, feeds every chunk with its time and then reads
// once, at read_at.
std::vector<int> decode(const std::vector<Chunk> &chunks, long read_at) {
    Keys keys;
    for (const Chunk &c : chunks) keys.feed(c.bytes, c.at);
    return keys.codes_at(read_at);
}

// Short name for ESC, used to build the timed cases below.
const std::string E = "\x1b";

// Fed and read at time 0, so complete sequences need no timeout. Arrows, Home, End, PgUp, PgDn,
// Insert, Delete, F11 and F12 use prefix 224, while F1 to F10 use prefix 0. CR LF together is one
// Enter. NUL gives the pair 0, 3.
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

// Modifiers are dropped and the base key is kept, so Ctrl+Up gives the same 224, 72 as Up. The CSI
// u and modifyOtherKeys forms carry a code point that goes through code page 437: 228 (ä) becomes
// 132.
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
        {"\x1b[27;5;13~", {13}, "Ctrl+Enter, modifyOtherKeys"},
        {"\x1b[27;2;33~", {'!'}, "Shift+1, modifyOtherKeys"},
        {"\x1b[27;5;9~", {9}, "Ctrl+Tab, modifyOtherKeys"},
        {"\x1b[27;3;228~", {132}, "Alt+a-umlaut, modifyOtherKeys"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(decode({{c.bytes, 0}}, 0), c.codes) << c.key;
    }
}

// Each sequence is followed by 'b', so the whole sequence must be consumed and the key after it
// must survive. Compare "ESC [ 2 $" (Shift+Insert, ending at '$') with "$y" (a mode report). A
// control byte inside a sequence drops the sequence but is still delivered as its own key.
TEST(KeyDecoder, UnknownSequencesAndTerminalReportsAreNeverKeys) {
    struct Case {
        std::string bytes;
        std::vector<int> codes;
        const char *what;
    } cases[] = {
        {"\x1b[99~b", {'b'}, "unknown number"},
        {"\x1b[?1;2cb", {'b'}, "a device-attributes reply"},
        {"\x1b[>41;354;0cb", {'b'}, "a secondary device-attributes reply"},
        {"\x1b[12;40Rb", {'b'}, "a cursor position report"},
        {"\x1b[1;1Rb", {'b'}, "a cursor position report on the top-left cell"},
        {"\x1b[<0;3;4Mb", {'b'}, "an SGR mouse report"},
        {"\x1b[M !!b", {'b'}, "an old-style mouse report"},
        {"\x1b[M#\xff\xff" "b", {'b'}, "an old-style mouse report far right and down"},
        {"\x1b[32;10;5Mb", {'b'}, "an urxvt mouse report"},
        {"\x1b]11;rgb:ffff/ffff/ffff\x07" "b", {'b'}, "a colour answer ending in BEL"},
        {"\x1b]10;rgb:0000/0000/0000\x1b\\b", {'b'}, "a colour answer ending in ST"},
        {"\x1bP1$r0m\x1b\\b", {'b'}, "a DCS reply"},
        {"\x1b_Gi=1;OK\x1b\\b", {'b'}, "an APC reply"},
        {"\x1b[Ib\x1b[O", {'b'}, "focus in and out"},
        {"\x1b[200~b", {'b'}, "a paste bracket"},
        {"\x1b[?2004;1$yb", {'b'}, "a mode report, whose '$' is not rxvt's Shift"},
        {"\x1b[4;2$yb", {'b'}, "a mode report without a private marker"},
        {"\x1b[12;2$yb", {'b'}, "another mode report"},
        {"\x1b[2$b", {224, 82, 'b'}, "rxvt Shift+Insert still ends at '$'"},
        {"\x1bOzb", {'b'}, "unknown ESC O letter"},
        {"\x1b[E", {}, "keypad 5"},
        {"\x1b[1;5\x03", {3}, "a sequence cut by a control byte"},
        {"\x1b[-4;9Rb", {'b'}, "a report with a negative row, as libvterm sent after a shrink"},
        {"\x1b[1 2;3~b", {'b'}, "a parameter after an intermediate"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(decode({{c.bytes, 0}}, 0), c.codes) << c.what;
    }
}

// A lone ESC is held and becomes Escape only when read at 50 ms after its last byte, not at 49.
// "ESC [" waits longer and is Alt+[ at 1000. Rest of a sequence arriving at 60, just after the ESC
// timed out, is dropped; arriving at 400 it is read as keys. Each new byte restarts the wait.
// Overlong sequences and strings are skipped to their final byte or terminator.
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
        {{{E, 0}, {"[A", 60}}, 60, {27}, "ESC timed out, then the rest of its sequence: dropped"},
        {{{E, 0}, {"[A", 400}}, 400, {27, '[', 'A'}, "ESC, then keys long after it"},
        {{{E, 0}, {"x", 60}}, 60, {27, 'x'}, "ESC timed out, then a key"},
        {{{E + E, 0}}, 50, {27, 27}, "two Escape keys"},
        {{{E + "[", 0}}, 50, {}, "ESC [ waits longer for the rest"},
        {{{E + "[", 0}}, 1000, {'['}, "ESC [ alone, after a second, is Alt+["},
        {{{E + "[", 0}, {"1;5", 200}, {"A", 400}}, 400, {224, 72}, "a sequence that trickles in"},
        {{{E, 0}, {"[", 40}, {"1", 80}, {";", 120}, {"5", 160}, {"A", 200}}, 200, {224, 72},
         "each byte within the wait of the one before: the wait counts from the last byte"},
        {{{E + "[1;", 0}}, 50, {}, "an unfinished sequence waits"},
        {{{E + "[1;", 0}}, 1000, {}, "an unfinished sequence is dropped after a second"},
        {{{E + "[1;", 0}, {"x", 1000}}, 1000, {'x'}, "and the next key is not swallowed"},
        {{{E + "]11;rgb:0/0/0", 0}, {"\x07x", 900}}, 900, {'x'},
         "a control string waits long for its terminator"},
        {{{E + "]11;rgb:0/0/0", 0}, {"x", 1000}}, 1000, {'x'},
         "a control string without one ends after a second of silence"},
        {{{"a" + E, 0}}, 0, {'a'}, "a key before a pending ESC comes at once"},
        {{{E + "[" + std::string(300, '1'), 0}, {"bx", 1}}, 1, {'x'},
         "a sequence too long for a key is dropped to its final byte"},
        {{{E + "[- " + std::string(300, '4'), 0}, {"4Rx", 1}}, 1, {'x'},
         "so is one broken by a parameter after an intermediate"},
        {{{E + "]" + std::string(5000, 'o'), 0}, {"o\x07x", 1}}, 1, {'x'},
         "so is a string too long for an answer, to its terminator"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(decode(c.chunks, c.read_at), c.codes) << c.what;
    }
}

// With ESC fed at 0 and its wait lasting 50 ms, at 20 there are 30 ms left before it settles.
// settle_all resolves everything pending, after which nothing waits (-1) and Escape comes out at
// 20.
TEST(KeyDecoder, SettlesAtTheEndOfInput) {
    Keys k;
    k.feed(E, 0);
    EXPECT_EQ(k.tokenizer.settle_in_ms(20), 30);
    k.tokenizer.settle_all();
    EXPECT_EQ(k.tokenizer.settle_in_ms(20), -1);
    EXPECT_EQ(k.codes_at(20), std::vector<int>{27});
}

// Read at 5, so characters split across chunks at 0 and 5 are whole by then. Characters with no
// code page 437 code, broken ones and overlong forms give nothing, and the next key survives.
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
    // Unlike a lone ESC, an unfinished character gives nothing even at 60, after the ESC timeout.
    Keys k;
    k.feed("\xC3", 0);
    EXPECT_EQ(k.codes_at(10), std::vector<int>{});
    EXPECT_EQ(k.codes_at(60), std::vector<int>{});  // an unfinished character never shows
}

// The tokenizer built with false and the decoder given the codeset's to_cp437 table read each byte
// through that table. So 0xE0 is à (0x85) rather than a key prefix, and bytes with no code are
// dropped.
TEST(KeyDecoder, BytesOfAnEightBitCodesetBecomeCodePage437) {
    struct Case {
        const char *codeset;
        std::string bytes;
        std::vector<int> codes;
    } cases[] = {
        {"ISO-8859-1", "Gr\xFC\xDF" "e", {'G', 'r', 0x81, 0xE1, 'e'}},  // Grüße
        {"ISO-8859-1", "\xA4x\x85y", {'x', 'y'}},  // ¤ and a control of the set: dropped
        {"ISO-8859-1", "\xE0\x1b[A", {0x85, 224, 72}},  // à is a letter, not a key's prefix
        {"KOI8-R", "\xA0\xC1\x98", {0xCD, 0xF3}},     // ═, Cyrillic а dropped, ≤
    };
    for (const Case &c : cases) {
        const platform::Codeset set = platform::codeset_named(c.codeset);
        Keys k{Tokenizer(false), KeyDecoder(set.to_cp437), 0};
        k.feed(c.bytes, 0);
        EXPECT_EQ(k.codes_at(100), c.codes) << c.codeset << " " << c.bytes;
    }
}

// Ctrl-L (0x0C) becomes a repaint event with no code; the keys around it come through.
TEST(KeyDecoder, CtrlLAsksForARepaintInsteadOfAKey) {
    Keys k;
    k.feed("a\x0c" "b", 0);
    EXPECT_EQ(k.codes_at(0), (std::vector<int>{'a', 'b'}));
    EXPECT_EQ(k.repaints, 1);
}

// The kind tells typed text from control keys that share its code. ♪ and Enter both give 13, and §
// and Ctrl-U both give 21, but only Enter and Ctrl-U are kControl.
TEST(KeyDecoder, EachKeySaysWhatItIs) {
    struct Case {
        std::string bytes;
        Key::Kind kind;
        int code;
        const char *what;
    } cases[] = {
        {"\x1b[A", Key::kTwoCode, 224, "an arrow"},
        {"\x1bOP", Key::kTwoCode, 0, "a function key"},
        {"\xCE\xB1", Key::kText, 224, "a typed alpha"},
        {"\xE2\x99\xAA", Key::kText, 13, "a typed note, whose code is Enter's"},
        {"\xC2\xA7", Key::kText, 21, "a typed section sign"},
        {"\t", Key::kText, 9, "Tab"},
        {"\r", Key::kControl, 13, "Enter"},
        {"\x7f", Key::kControl, 8, "Backspace"},
        {"\x15", Key::kControl, 21, "Ctrl-U"},
    };
    for (const Case &c : cases) {
        Tokenizer t;
        KeyDecoder d;
        t.feed(c.bytes, 0);
        Token token;
        ASSERT_TRUE(t.next(token, 0)) << c.what;
        Key key;
        ASSERT_EQ(d.decode(token, key), KeyDecoder::kKeyEvent) << c.what;
        EXPECT_EQ(key.kind, c.kind) << c.what;
        EXPECT_EQ(key.code, c.code) << c.what;
    }
}

// After expect_cursor_position, the first report is taken as the answer even 250 ms later. Row 1,
// column 5 are stored 0-based, as 0 and 4. The same bytes coming again after 'y' are read as
// Ctrl+F3 (0, 61).
TEST(KeyDecoder, AnAwaitedCursorReportIsAnsweredHoweverLate) {
    // ESC [ 1 ; 5 R is both Ctrl+F3 and the cursor on the top row's fifth cell: while the
    // answer is awaited it is the answer, and only the first such report.
    Keys k;
    k.decoder.expect_cursor_position();
    k.feed("x", 0);
    EXPECT_EQ(k.codes_at(0), std::vector<int>{'x'});
    k.feed("\x1b[1;5R" "y\x1b[1;5R", 250);
    EXPECT_EQ(k.codes_at(250), (std::vector<int>{'y', 0, 61}));
    EXPECT_EQ(k.decoder.reported_row(), 0);
    EXPECT_EQ(k.decoder.reported_col(), 4);
}

// Every cut point of a mixed stream: the first part at 0, the rest and the read at 10. The 10 ms
// gap is shorter than the 50 ms ESC wait, so no split may change the keys.
TEST(KeyDecoder, BytesSplitAnywhereGiveTheSameKeys) {
    const std::string stream = "a\x1b[1;5A\xC3\xA4\x1b]11;rgb:1/2/3\x07\x1b[M !!\x1bOPz\r"
                               "\x1b[12;40R\x1b[?1;2c\xE2\x98\xBA\x1b[[A\x1bP1$r\x1b\\q";
    const std::vector<int> whole = decode({{stream, 0}}, 0);
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        EXPECT_EQ(decode({{stream.substr(0, cut), 0}, {stream.substr(cut), 10}}, 10), whole)
            << "cut at " << cut;
    }
}

// ---- Bytes at any pace: the key reader on simulated time. ----

long g_now = 0;  // the simulated clock of the key reader below
// Handed to KeyReader so that its timeouts follow g_now instead of the real clock.
long simulated_clock() { return g_now; }

// The codes of every key the reader gives when `chunks` arrive at their times and the keys
// are taken as they come (after each chunk, and once everything has settled).
std::vector<int> keys_at_pace(const std::vector<Chunk> &chunks) {
    InputBuffer input(-1);
    KeyReader reader(input, true, platform::identity_byte_table(), simulated_clock);
    std::vector<int> out;
    // Takes every key ready at the current simulated time.
    auto take = [&] {
        Key k;
        while (reader.take_key(k)) {
            out.push_back(k.code);
            if (k.kind == Key::kTwoCode) out.push_back(k.second);
        }
    };
    for (const Chunk &c : chunks) {
        g_now = c.at;
        input.feed(c.bytes, c.at);
        take();
    }
    // Moving 5000 ms past the last chunk lets every pending wait run out: lone ESCs, unfinished
    // sequences and control strings without a terminator.
    g_now += 5000;
    take();
    return out;
}

// Keys, reports and control strings of the usual terminals, each followed by a key of its
// own that must come through after it.
struct Sequence {
    std::string bytes;
    const char *what;
};
// The test appends 'z' to each of these.
const Sequence kSequences[] = {
    {"a", "a letter"},
    {"\x1b[A", "Up"},
    {"\x1bOA", "Up, ESC O form"},
    {"\x1b[1;5A", "Ctrl+Up"},
    {"\x1bOP", "F1"},
    {"\x1b[15;2~", "Shift+F5"},
    {"\x1b[24~", "F12"},
    {"\x1b[[A", "F1, Linux console"},
    {"\x1b[2$", "Shift+Insert, rxvt"},
    {"\x1b\x1b[A", "Alt+Up, rxvt"},
    {"\x1bx", "Alt+x"},
    {"\x1bOM", "keypad Enter"},
    {"\r\n", "Enter as CR LF"},
    {"\xC3\xA4", "a-umlaut"},
    {"\xE2\x98\xBA", "the smiling face"},
    {"\x1b[27;5;13~", "Ctrl+Enter, modifyOtherKeys"},
    {"\x1b[27;2;33~", "Shift+1 as '!', modifyOtherKeys"},
    {"\x1b[97;5u", "Ctrl+a, CSI u"},
    {"\x1b[12;40R", "a cursor position report"},
    {"\x1b[-4;9R", "a cursor position report with a negative row"},
    {"\x1b[1 2;3~", "a parameter after an intermediate"},
    {"\x1b[?62;22c", "device attributes"},
    {"\x1b[>41;354;0c", "secondary device attributes"},
    {"\x1b[?2004;1$y", "a private mode report"},
    {"\x1b[4;2$y", "a mode report"},
    {"\x1b[<0;12;5M", "an SGR mouse press"},
    {"\x1b[M !!", "an old-style mouse report"},
    {"\x1b[32;10;5M", "an urxvt mouse report"},
    {"\x1b[I", "focus in"},
    {"\x1b[200~", "a paste bracket"},
    {"\x1b]11;rgb:ffff/ffff/ffff\x07", "a colour answer ending in BEL"},
    {"\x1b]10;rgb:0000/0000/0000\x1b\\", "a colour answer ending in ST"},
    {"\x1bP1$r0m\x1b\\", "a DCS answer"},
    {"\x1b_Gi=1;OK\x1b\\", "an APC answer"},
};

// Whether `got` is what the sequence may give at a pace of `gap` between bytes: its own keys
// then 'z'; where an ESC waited longer than its timeout, also Escape keys and nothing of
// the rest, or Escape and then the same keys (Alt+x as Escape, x).
bool as_expected(const std::vector<int> &got, const std::vector<int> &whole, long gap) {
    // An exact match always passes. Any other result is allowed only when the gap reached the
    // sequence timeout, so the ESC could have timed out. It must then start with one or more
    // Escapes, followed by just 'z' (the rest dropped) or the whole keys again. For Alt+x, whole
    // is x, z, and 27, x, z is accepted.
    if (got == whole) return true;
    if (gap < platform::Tokenizer::kSequenceTimeoutMs) return false;
    std::size_t escapes = 0;
    while (escapes < got.size() && got[escapes] == 27) ++escapes;
    if (escapes == 0) return false;
    const std::vector<int> rest(got.begin() + static_cast<long>(escapes), got.end());
    return rest == std::vector<int>{'z'} || rest == whole;
}

// Each sequence is first read whole at one time. Then it is split at every cut, with the second
// piece 0, 10, 40 or 200 ms after the first at 1000, and finally sent one byte per gap. Gaps below
// kSequenceTimeoutMs must give exactly the same keys.
TEST(KeyReaderPace, EverySequenceSplitAnywhereAtAnyPaceGivesTheSameKeys) {
    for (const Sequence &seq : kSequences) {
        const std::string stream = seq.bytes + "z";
        const std::vector<int> whole = keys_at_pace({{stream, 0}});
        // Stops the sequence before back() is called on an empty result.
        ASSERT_FALSE(whole.empty()) << seq.what;
        EXPECT_EQ(whole.back(), 'z') << seq.what << ": the key after it comes through";
        for (long gap : {0L, 10L, 40L, 200L}) {
            for (std::size_t cut = 1; cut < stream.size(); ++cut) {
                const std::vector<int> got =
                    keys_at_pace({{stream.substr(0, cut), 1000}, {stream.substr(cut), 1000 + gap}});
                EXPECT_TRUE(as_expected(got, whole, gap))
                    << seq.what << ", cut at " << cut << ", " << gap << " ms apart: "
                    << ::testing::PrintToString(got) << " instead of "
                    << ::testing::PrintToString(whole);
            }
            std::vector<Chunk> bytes;
            for (std::size_t i = 0; i < stream.size(); ++i)
                bytes.push_back({stream.substr(i, 1), 1000 + gap * static_cast<long>(i)});
            const std::vector<int> got = keys_at_pace(bytes);
            EXPECT_TRUE(as_expected(got, whole, gap))
                << seq.what << ", every byte " << gap << " ms apart: "
                << ::testing::PrintToString(got) << " instead of "
                << ::testing::PrintToString(whole);
        }
    }
}

// Bytes of one character arriving 70 ms apart, or spread over 900 ms, still make one character:
// 0xC3 0xA4 gives 132 and the smiling face gives 1. The ESC timeout does not split them.
TEST(KeyReaderPace, ACharacterWhoseBytesComeApartIsOneCharacter) {
    EXPECT_EQ(keys_at_pace({{"x\xC3", 0}, {"\xA4y", 70}}), (std::vector<int>{'x', 132, 'y'}));
    EXPECT_EQ(keys_at_pace({{"\xE2", 0}, {"\x98", 300}, {"\xBA", 900}}), std::vector<int>{1});
}

}  // namespace
