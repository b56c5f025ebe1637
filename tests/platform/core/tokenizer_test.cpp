// The tokenizer alone, fed byte strings at simulated times: which token each sequence of the
// usual terminals makes, how long unfinished bytes wait, control strings to their end, and
// input split anywhere. What the tokens mean as keys is the key decoder's (key_decoder_test).
#include "core/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Token;
using platform::Tokenizer;

namespace {

// Every token ready at `when`.
std::vector<Token> tokens_at(Tokenizer &t, long when) {
    // Calls next until it reports nothing ready at `when`; bytes whose wait runs past `when` stay
    // inside, so a later call with a larger time can still return them.
    std::vector<Token> out;
    Token token;
    while (t.next(token, when)) out.push_back(token);
    return out;
}

// A token as one line, for comparing streams and for messages.
std::string describe(const Token &t) {
    // A zero final byte prints as '-' and raw goes through gtest's printer, so control bytes show
    // escaped; two tokens describe alike only when every field, raw included, matches, and the
    // split test compares exactly these strings.
    std::string s = std::to_string(static_cast<int>(t.kind)) + " cp=" +
                    std::to_string(static_cast<unsigned long>(t.cp)) + " p=" + t.params +
                    " i=" + t.intermediates + " f=" + std::string(1, t.final_byte ? t.final_byte : '-');
    return s + " raw=" + ::testing::PrintToString(t.raw);
}

std::vector<std::string> described(const std::vector<Token> &tokens) {
    std::vector<std::string> out;
    for (const Token &t : tokens) out.push_back(describe(t));
    return out;
}

// The one token ready at `when` (a failure when there are none or more).
Token one_token(Tokenizer &t, long when) {
    const std::vector<Token> got = tokens_at(t, when);
    EXPECT_EQ(got.size(), 1u) << ::testing::PrintToString(described(got));
    // A default Token when nothing arrived lets the caller's field checks run and fail instead of
    // indexing an empty vector; with several tokens the first is returned after the size failure.
    return got.empty() ? Token{} : got[0];
}

// Each case uses a fresh tokenizer fed and read at time 0, so every sequence must end on its own
// last byte without any wait; for example "\x1b[?1;2c" keeps its '?' in params as "?1;2" with
// final 'c'.
TEST(Tokenizer, EachSequenceMakesOneTokenOfItsKind) {
    struct Case {
        std::string bytes;
        Token::Kind kind;
        char32_t cp;
        const char *params, *intermediates;
        char final_byte;
        const char *what;
    } cases[] = {
        {"a", Token::kChar, 'a', "", "", 0, "a letter"},
        {"\x03", Token::kChar, 3, "", "", 0, "a control byte"},
        {"\xC3\xA4", Token::kChar, U'\u00E4', "", "", 0, "a two-byte character"},
        {"\xE2\x98\xBA", Token::kChar, U'\u263A', "", "", 0, "a three-byte character"},
        {"\xF0\x9F\x98\x80", Token::kChar, U'\U0001F600', "", "", 0, "a four-byte character"},
        {"\r", Token::kEnter, 0, "", "", 0, "CR"},
        {"\n", Token::kEnter, 0, "", "", 0, "LF"},
        {"\x1b[A", Token::kCsi, 0, "", "", 'A', "a CSI without parameters"},
        {"\x1b[1;5A", Token::kCsi, 0, "1;5", "", 'A', "a CSI with parameters"},
        {"\x1b[?1;2c", Token::kCsi, 0, "?1;2", "", 'c', "a private marker is a parameter"},
        {"\x1b[?2004;1$y", Token::kCsi, 0, "?2004;1", "$", 'y', "an intermediate"},
        {"\x1b[15;2~", Token::kCsi, 0, "15;2", "", '~', "a tilde key"},
        {"\x1bOP", Token::kSs3, 0, "", "", 'P', "SS3"},
        {"\x1bO5P", Token::kSs3, 0, "5", "", 'P', "SS3 with a parameter"},
        {"\x1b[[A", Token::kLinuxF, 0, "", "", 'A', "the Linux console's F1"},
        {"\x1b]11;rgb:0/0/0\x07", Token::kString, 0, "", "", ']', "OSC ending in BEL"},
        {"\x1b]10;rgb:0/0/0\x1b\\", Token::kString, 0, "", "", ']', "OSC ending in ST"},
        {"\x1bP1$r0m\x1b\\", Token::kString, 0, "", "", 'P', "DCS"},
        {"\x1b_Gi=1;OK\x1b\\", Token::kString, 0, "", "", '_', "APC"},
        {"\x1b[M !!", Token::kMouseX10, 0, "", "", 0, "an old-style mouse report"},
    };
    for (const Case &c : cases) {
        Tokenizer t;
        t.feed(c.bytes, 0);
        const std::vector<Token> got = tokens_at(t, 0);
        ASSERT_EQ(got.size(), 1u) << c.what << ": " << ::testing::PrintToString(described(got));
        EXPECT_EQ(got[0].kind, c.kind) << c.what;
        if (c.kind == Token::kChar) {
            EXPECT_EQ(got[0].cp, c.cp) << c.what;
        }
        if (c.final_byte) {
            EXPECT_EQ(got[0].final_byte, c.final_byte) << c.what;
        }
        if (c.kind == Token::kCsi || c.kind == Token::kSs3) {
            EXPECT_EQ(got[0].params, c.params) << c.what;
            EXPECT_EQ(got[0].intermediates, c.intermediates) << c.what;
        }
        // Raw equal to the whole input also shows that no byte was left behind for another token.
        EXPECT_EQ(got[0].raw, c.bytes) << c.what << ": a token keeps the bytes it came from";
    }
}

// The x arrives in the same feed as the ESC, so no timeout applies: the ESC becomes kAltPrefix and
// the x its own kChar.
TEST(Tokenizer, AnEscapeBeforeAKeyIsItsPrefix) {
    Tokenizer t;
    t.feed("\x1bx", 0);
    const std::vector<Token> got = tokens_at(t, 0);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, Token::kAltPrefix);
    EXPECT_EQ(got[1].kind, Token::kChar);
    EXPECT_EQ(got[1].cp, U'x');
}

TEST(Tokenizer, BytesFromEightyUpAreBytesWhereInputIsNotUtf8) {
    // With false, every byte from 0x80 up is a kByte token carrying its value in cp, so the pair a
    // UTF-8 tokenizer joins stays two tokens.
    Tokenizer t(false);
    t.feed("\xC3\xA4", 0);
    const std::vector<Token> got = tokens_at(t, 0);
    ASSERT_EQ(got.size(), 2u);
    for (const Token &token : got) EXPECT_EQ(token.kind, Token::kByte);
    EXPECT_EQ(got[0].cp, 0xC3u);
    EXPECT_EQ(got[1].cp, 0xA4u);
}

// Only the kinds are fixed, not how many kDropped tokens precede the A; the A must survive each
// time, so broken input never consumes the byte that cuts it.
TEST(Tokenizer, BrokenInputIsDroppedAndTheNextCharacterKept) {
    struct Case {
        std::string bytes;
        const char *what;
    } cases[] = {
        {"\xC3" "A", "a character cut by an ASCII byte"},
        {"\x80" "A", "a stray continuation byte"},
        {"\xE0\x80\xAF" "A", "an overlong form"},
    };
    for (const Case &c : cases) {
        Tokenizer t;
        t.feed(c.bytes, 0);
        const std::vector<Token> got = tokens_at(t, 0);
        ASSERT_FALSE(got.empty()) << c.what;
        EXPECT_EQ(got.back().kind, Token::kChar) << c.what;
        EXPECT_EQ(got.back().cp, U'A') << c.what;
        for (std::size_t i = 0; i + 1 < got.size(); ++i)
            EXPECT_EQ(got[i].kind, Token::kDropped) << c.what;
    }
}

// settle_in_ms(now) is the milliseconds until pending bytes settle, -1 when none wait; a lone ESC
// waits kSequenceTimeoutMs and anything longer begun waits kRestTimeoutMs, and one millisecond
// before that deadline nothing comes while at it a token does.
TEST(Tokenizer, UnfinishedBytesWaitTheirTimeAfterTheLastByte) {
    struct Case {
        std::string bytes;
        long settles_in;  // after the bytes, at time 0
        const char *what;
    } cases[] = {
        {"\x1b", Tokenizer::kSequenceTimeoutMs, "a lone ESC"},
        {"\x1b[", Tokenizer::kRestTimeoutMs, "ESC ["},
        {"\x1b[1;", Tokenizer::kRestTimeoutMs, "a sequence begun"},
        {"\x1b]11;rgb", Tokenizer::kRestTimeoutMs, "a control string begun"},
    };
    for (const Case &c : cases) {
        Tokenizer t;
        t.feed(c.bytes, 0);
        EXPECT_EQ(t.settle_in_ms(0), c.settles_in) << c.what;
        EXPECT_TRUE(tokens_at(t, c.settles_in - 1).empty()) << c.what << " still waits";
        EXPECT_FALSE(tokens_at(t, c.settles_in).empty()) << c.what << " settles";
        EXPECT_EQ(t.settle_in_ms(c.settles_in), -1) << c.what << ": nothing waits any more";
    }
    Tokenizer t;
    t.feed("\x1b", 0);
    ASSERT_TRUE(tokens_at(t, 0).empty());
    // A lone ESC that settles is a kEscape token, not a kAltPrefix.
    EXPECT_EQ(one_token(t, Tokenizer::kSequenceTimeoutMs).kind, Token::kEscape);

    Tokenizer trickle;  // each byte restarts the wait
    trickle.feed("\x1b", 0);
    trickle.feed("[", 40);
    // After '[' at 40 the full kRestTimeoutMs remains at 40, replacing the lone ESC's wait.
    EXPECT_EQ(trickle.settle_in_ms(40), Tokenizer::kRestTimeoutMs);
    // No read comes between the feeds, so the A at 900 still completes a single CSI.
    trickle.feed("A", 900);
    EXPECT_EQ(one_token(trickle, 900).kind, Token::kCsi);
}

// Only escape sequences time out here: two bytes of a three-byte character give nothing even at
// 10000, and the third byte at 20000 completes it.
TEST(Tokenizer, AnUnfinishedCharacterWaitsForItsNextByteHoweverLong) {
    Tokenizer t;
    t.feed("\xE2\x98", 0);
    EXPECT_TRUE(tokens_at(t, 10000).empty());
    t.feed("\xBA", 20000);
    const Token token = one_token(t, 20000);
    EXPECT_EQ(token.cp, U'\u263A');
}

TEST(Tokenizer, TheEndOfInputSettlesEverythingAtOnce) {
    Tokenizer t;
    t.feed("\x1b", 0);
    EXPECT_EQ(t.settle_in_ms(20), Tokenizer::kSequenceTimeoutMs - 20);
    // settle_all ends every wait at once: afterwards nothing is pending and the ESC comes out as
    // kEscape at 20, well before its deadline.
    t.settle_all();
    EXPECT_EQ(t.settle_in_ms(20), -1);
    const Token token = one_token(t, 20);
    EXPECT_EQ(token.kind, Token::kEscape);
}

// take_pending returns every byte not yet read as a token, the complete a and b included, and
// forgets them: nothing comes out at 5000, and the c starts a new token instead of ending
// "\x1b[1".
TEST(Tokenizer, PendingBytesAreGivenBackAndItStartsAfresh) {
    Tokenizer t;
    t.feed("ab\x1b[1", 0);
    EXPECT_EQ(t.take_pending(), "ab\x1b[1");
    EXPECT_EQ(t.settle_in_ms(0), -1);
    EXPECT_TRUE(tokens_at(t, 5000).empty());
    t.feed("c", 5000);
    const Token token = one_token(t, 5000);
    EXPECT_EQ(token.cp, U'c');
}

// Three Enters: the first CR LF, the second CR with the LF fed at 5 before any read, and the LF
// fed at 6; every other token must be kDropped, so a joined LF may appear as one but never as a
// character.
TEST(Tokenizer, CrLfArrivingTogetherIsOneEnter) {
    Tokenizer t;
    t.feed("\r\n\r", 0);
    t.feed("\n", 5);
    std::vector<Token> got = tokens_at(t, 5);
    t.feed("\n", 6);  // the LF of a CR already followed by one is an Enter of its own
    for (const Token &token : tokens_at(t, 6)) got.push_back(token);
    std::size_t enters = 0;
    for (const Token &token : got) {
        if (token.kind == Token::kEnter) ++enters;
        else EXPECT_EQ(token.kind, Token::kDropped) << describe(token);
    }
    EXPECT_EQ(enters, 3u) << ::testing::PrintToString(described(got));
}

TEST(Tokenizer, AControlStringEndsAtItsTerminatorOrIsCutByAnotherEscape) {
    Tokenizer t;
    // BEL ends the OSC; the '[' and ';' inside it are string content rather than a CSI, and the z
    // after BEL is an ordinary character.
    t.feed("\x1b]2;a[b;c\x07z", 0);
    std::vector<Token> got = tokens_at(t, 0);
    ASSERT_EQ(got.size(), 2u) << ::testing::PrintToString(described(got));
    EXPECT_EQ(got[0].kind, Token::kString);
    EXPECT_EQ(got[0].raw, "\x1b]2;a[b;c\x07");
    EXPECT_EQ(got[1].cp, U'z');

    // ESC inside a string is the start of ST only when '\\' follows; otherwise the string
    // is cut there and what the ESC starts is a token of its own.
    t.feed("\x1b]2;ab\x1b[Az", 10);
    got = tokens_at(t, 10);
    ASSERT_EQ(got.size(), 3u) << ::testing::PrintToString(described(got));
    // The cut string is dropped whole, and the ESC that cut it starts a complete CSI on the same
    // tokenizer.
    EXPECT_EQ(got[0].kind, Token::kDropped);
    EXPECT_EQ(got[1].kind, Token::kCsi);
    EXPECT_EQ(got[1].final_byte, 'A');
    EXPECT_EQ(got[2].cp, U'z');
}

// Each cut feeds the first part at 0 and reads it at 0, so bytes cut mid-sequence or mid-character
// wait as pending until the rest arrives at 10; the last cut splits the final ESC from its x.
TEST(Tokenizer, BytesSplitAnywhereGiveTheSameTokens) {
    const std::string stream = "a\x1b[1;5A\xC3\xA4\x1b]11;rgb:1/2/3\x07\x1b[M !!\x1bOPz\r\n"
                               "\x1b[12;40R\x1b[?1;2c\xE2\x98\xBA\x1b[[A\x1bP1$r\x1b\\q\x1bx";
    Tokenizer whole_t;
    whole_t.feed(stream, 0);
    const std::vector<std::string> whole = described(tokens_at(whole_t, 0));
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        Tokenizer t;
        t.feed(stream.substr(0, cut), 0);
        std::vector<std::string> got = described(tokens_at(t, 0));
        t.feed(stream.substr(cut), 10);
        for (const std::string &s : described(tokens_at(t, 10))) got.push_back(s);
        EXPECT_EQ(got, whole) << "cut at " << cut;
    }
}

}  // namespace
