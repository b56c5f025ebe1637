// The line editor fed keys: what the line holds, where its cursor is and how often the bell
// rang; the history of entered lines; and its echo in the screen buffer (wrapping across
// rows, Tabs, glyph codes below 32, scrolling), with the buffer's cursor on the line's.
#include "core/line_editor.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

using platform::Key;
using platform::LineEditor;
using platform::LineHistory;
using platform::ScreenBuffer;

namespace {

// Keys written as text: a character is a typed character (codes below 32 too: glyphs typed
// as text), <Name> a control or two-code key, and { } enclose pasted keys.
std::vector<Key> keys(const std::string &script) {
    static const std::map<std::string, Key> named = {
        {"Enter", {Key::kControl, 13}},  {"BS", {Key::kControl, 8}},
        {"Esc", {Key::kControl, 27}},    {"^A", {Key::kControl, 1}},
        {"^B", {Key::kControl, 2}},      {"^D", {Key::kControl, 4}},
        {"^E", {Key::kControl, 5}},      {"^K", {Key::kControl, 11}},
        {"^U", {Key::kControl, 21}},     {"^W", {Key::kControl, 23}},
        {"^Y", {Key::kControl, 25}},     {"Up", {Key::kTwoCode, 224, 72}},
        {"Down", {Key::kTwoCode, 224, 80}}, {"Left", {Key::kTwoCode, 224, 75}},
        {"Right", {Key::kTwoCode, 224, 77}}, {"Home", {Key::kTwoCode, 224, 71}},
        {"End", {Key::kTwoCode, 224, 79}},  {"Ins", {Key::kTwoCode, 224, 82}},
        {"Del", {Key::kTwoCode, 224, 83}},  {"PgUp", {Key::kTwoCode, 224, 73}},
        {"F1", {Key::kTwoCode, 0, 59}},
    };
    std::vector<Key> out;
    bool pasted = false;
    for (std::size_t i = 0; i < script.size(); ++i) {
        Key k{Key::kText, static_cast<std::uint8_t>(script[i])};
        if (script[i] == '{' || script[i] == '}') {
            pasted = script[i] == '{';
            continue;
        }
        if (script[i] == '<') {
            const std::size_t close = script.find('>', i);
            k = named.at(script.substr(i + 1, close - i - 1));
            i = close;
        }
        k.pasted = pasted;
        out.push_back(k);
    }
    return out;
}

// Keys from a list; the end of the list is the end of input.
class ScriptedKeys : public platform::LineKeys {
public:
    explicit ScriptedKeys(const std::string &script) : keys_(keys(script)) {}
    bool next(Key &key) override {
        if (at_ >= keys_.size()) return false;
        key = keys_[at_++];
        return true;
    }
    std::size_t left() const { return keys_.size() - at_; }

private:
    std::vector<Key> keys_;
    std::size_t at_ = 0;
};

std::string row_text(const ScreenBuffer &b, int y) {
    std::string s;
    for (int x = 0; x < b.cols(); ++x) s += static_cast<char>(b.at(x, y).ch);
    return s;
}

TEST(LineEditor, KeysEditTheLine) {
    struct Case {
        std::string keys;
        std::string line;
        std::size_t cursor;
        int bells;
        std::size_t longest;
    } cases[] = {
        {"hllo<Home><Right>e<End>!", "hello!", 6, 0, 4096},
        {"abcd<Left><Left><Del>", "abd", 2, 0, 4096},
        {"abc<Left><BS>", "ac", 1, 0, 4096},
        {"<BS><Del><Left>a<Right><Del>", "a", 1, 0, 4096},
        {"abc<Esc>", "", 0, 0, 4096},
        {"abc<Left><^U>x", "x", 1, 0, 4096},
        {"abc def<Left><Left><Left><^K>", "abc ", 4, 0, 4096},
        {"one two  <^W>", "one ", 4, 0, 4096},
        {"one two<Left><Left><^W>", "one wo", 4, 0, 4096},
        {"\tword<^W><^W>", "", 0, 0, 4096},
        {"abc<^A>x<^E>y", "xabcy", 5, 0, 4096},
        {"abc<Home><^D>", "bc", 0, 0, 4096},
        {"abc<^D>", "abc", 3, 0, 4096},
        // Insert toggles overwrite; overwriting at the end still appends.
        {"abcd<Home><Ins>xy", "xycd", 2, 0, 4096},
        {"abcd<Home><Ins>xy<Ins>z", "xyzcd", 3, 0, 4096},
        {"ab<Ins>cd", "abcd", 4, 0, 4096},
        // Typed text is text: Tab and the glyphs with codes below 32 (☺ ♦ ♪ § ←).
        {"12\t3.5\tabc", "12\t3.5\tabc", 10, 0, 4096},
        {"a\x01" "b\x04" "c\x0d" "d", "a\x01" "b\x04" "c\x0d" "d", 7, 0, 4096},
        {"Absatz \x15 5\x1b", "Absatz \x15 5\x1b", 11, 0, 4096},
        // Other control and two-code keys do nothing.
        {"a<^B>b<^Y><F1><PgUp>c", "abc", 3, 0, 4096},
        // Pasted keys are text; a pasted control key is not an editing key.
        {"x{a<^A>b<Left><BS><Esc>c}", "xabc", 4, 0, 4096},
        // At the limit the bell rings once, and again only after the line was shorter.
        {"abcdef", "abc", 3, 1, 3},
        {"abcd<BS>ef", "abe", 3, 2, 3},
        {"abcdef<Left><BS>xy", "axc", 2, 2, 3},
        {"abc<Home>x", "abc", 0, 1, 3},
        {"abc<Home><Ins>x", "xbc", 1, 0, 3},
        {"abc", "", 0, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        ScreenBuffer b(20, 5);
        LineEditor editor(&b, nullptr, c.longest);
        for (const Key &k : keys(c.keys)) EXPECT_EQ(editor.key(k), LineEditor::kEditing);
        EXPECT_EQ(editor.line(), c.line);
        EXPECT_EQ(editor.cursor(), c.cursor);
        EXPECT_EQ(b.bell_count(), static_cast<unsigned>(c.bells));
    }
}

TEST(LineEditor, EnterAndEndOfInputEndTheRead) {
    struct Case {
        std::string keys;
        bool result;
        std::string line;
        std::size_t keys_left;
    } cases[] = {
        {"42<Enter>", true, "42\n", 0},
        {"ab<Home><Enter>more", true, "ab\n", 4},     // Enter ends from any position
        {"{ab<Enter>cd}", true, "ab\n", 2},          // a line end in a paste, the rest waits
        {"<^D>x", false, "", 1},                     // Ctrl-D on an empty line ends input
        {"a<BS><^D>", false, "", 0},
        {"ab", true, "ab", 0},                       // input ends inside a line
        {"", false, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        ScreenBuffer b(20, 5);
        ScriptedKeys k(c.keys);
        std::string line = "old";
        EXPECT_EQ(platform::edit_line(k, &b, nullptr, line), c.result);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(k.left(), c.keys_left);
    }
}

TEST(LineEditor, UpAndDownRecallEnteredLines) {
    struct Case {
        std::string keys;
        std::string line;
    } cases[] = {
        {"<Up>", "second"},
        {"<Up><Up>", "first"},
        {"<Up><Up><Up><Up>", "first"},            // the oldest stays
        {"<Up><Up><Down>", "second"},
        {"draft<Up><Up><Down><Down>", "draft"},   // past the newest: the line being typed
        {"draft<Up><Down><Down><Down>", "draft"},
        {"<Down>", ""},
        {"dr<Up>x", "secondx"},
        {"<Up><Home><Del><Up><Down>", "second"},  // a recalled line is shown afresh
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        LineHistory history;
        for (const char *entered : {"first<Enter>", "<Enter>", "second<Enter>", "second<Enter>"}) {
            ScriptedKeys k(entered);
            std::string line;
            platform::edit_line(k, nullptr, &history, line);
        }
        EXPECT_EQ(history.size(), 2u) << "empty lines and repeats are not kept";
        ScreenBuffer b(20, 5);
        LineEditor editor(&b, &history);
        for (const Key &k : keys(c.keys)) editor.key(k);
        EXPECT_EQ(editor.line(), c.line);
        EXPECT_EQ(editor.cursor(), c.line.size());
    }
}

// The echo: a 10 x 4 buffer, the line starting where the cursor stood.
struct LineEcho : ::testing::Test {
    ScreenBuffer b{10, 4};
    LineHistory history;

    std::string run(int x, int y, const std::string &script) {
        b.set_cursor(x, y);
        ScriptedKeys k(script);
        std::string line;
        platform::edit_line(k, &b, &history, line);
        return line;
    }
    void expect_rows(const std::vector<std::string> &rows) {
        for (std::size_t y = 0; y < rows.size(); ++y)
            EXPECT_EQ(row_text(b, static_cast<int>(y)), rows[y]) << "row " << y;
    }
    void expect_cursor(int x, int y) {
        EXPECT_EQ(b.cursor_x(), x);
        EXPECT_EQ(b.cursor_y(), y);
        EXPECT_FALSE(b.wrap_pending());
    }
};

TEST_F(LineEcho, WrapsAcrossRowsAndEditsThere) {
    run(6, 0, "abcdefg");
    expect_rows({"      abcd", "efg       "});
    expect_cursor(3, 1);

    b = ScreenBuffer(10, 4);
    run(6, 0, "abcdefg<Left><Left><Left><BS>X<Home>");
    expect_rows({"      abcX", "efg       "});
    expect_cursor(6, 0);

    b = ScreenBuffer(10, 4);
    run(6, 0, "abcdefg<Home><Del><Del>");
    expect_rows({"      cdef", "g         "});

    b = ScreenBuffer(10, 4);
    run(6, 0, "abcdefg<BS><BS><BS><BS>");
    expect_rows({"      abc ", "          "});
    expect_cursor(9, 0);
}

TEST_F(LineEcho, ALineThatFillsItsRowPutsTheCursorOnTheNext) {
    run(6, 0, "abcd");
    expect_cursor(0, 1);
    b = ScreenBuffer(10, 4);
    run(6, 0, "abcd<Enter>");
    expect_cursor(0, 1);  // Enter adds no empty row
    b = ScreenBuffer(10, 4);
    run(6, 0, "abcde<Home><Enter>");
    expect_rows({"      abcd", "e         "});
    expect_cursor(0, 2);
}

TEST_F(LineEcho, APromptThatFilledItsRowStartsTheLineOnTheNext) {
    b.set_cursor(9, 0);
    b.put('>');
    ScriptedKeys k("ab");
    std::string line;
    platform::edit_line(k, &b, nullptr, line);
    expect_rows({"         >", "ab        "});
    expect_cursor(2, 1);
}

TEST_F(LineEcho, TabsReachTheNextTabStopAndMoveWithTheText) {
    run(0, 0, "abcdefg\tx");
    expect_rows({"abcdefg x ", "          "});
    b = ScreenBuffer(10, 4);
    run(0, 0, "abcdefg\tx<Home>y");
    // The Tab now starts at column 8 and reaches the row's end.
    expect_rows({"yabcdefg  ", "x         "});
    expect_cursor(1, 0);
    b = ScreenBuffer(10, 4);
    run(0, 0, "abcdefg\tx<Home>y<Del>");
    expect_rows({"ybcdefg x ", "          "});
}

TEST_F(LineEcho, GlyphCodesBelow32AreCellsNotControls) {
    run(2, 1, "\x07\x08\x0a\x0d\x01");
    expect_rows({"          ", "  \x07\x08\x0a\x0d\x01   "});
    expect_cursor(7, 1);
    EXPECT_EQ(b.bell_count(), 0u);
}

TEST_F(LineEcho, EchoesInTheCurrentAttributeAndErasesInIt) {
    b.set_attribute(0x1E);
    run(4, 1, "hij<BS>");
    expect_rows({"          ", "    hi    "});
    EXPECT_EQ(b.at(4, 1).attr, 0x1E);
    EXPECT_EQ(b.at(6, 1).attr, 0x1E);
    EXPECT_EQ(b.at(7, 1).attr, platform::kDefaultAttribute);
}

TEST_F(LineEcho, OverwriteShowsABlockCursorUntilTheLineEnds) {
    b.set_cursor(0, 0);
    LineEditor editor(&b, nullptr);
    const int normal = b.cursor_size();
    editor.key({Key::kTwoCode, 224, 82});
    EXPECT_EQ(b.cursor_size(), 100);
    editor.key({Key::kTwoCode, 224, 82});
    EXPECT_EQ(b.cursor_size(), normal);
    editor.key({Key::kTwoCode, 224, 82});
    editor.key({Key::kControl, 13});
    EXPECT_EQ(b.cursor_size(), normal);
}

TEST_F(LineEcho, ALongerLineScrollsAndStaysWholeForEditing) {
    // From the last row, 25 characters take three rows: two scroll off the top.
    run(0, 3, "abcdefghijklmnopqrstuvwxy");
    expect_rows({"          ", "abcdefghij", "klmnopqrst", "uvwxy     "});
    expect_cursor(5, 3);
    EXPECT_EQ(b.scroll_count(), 2u);

    // The line longer than the buffer: Home brings its start back, End its end.
    b = ScreenBuffer(10, 2);
    ScriptedKeys k("abcdefghijklmnopqrstuvwxy<Home>");
    LineEditor editor(&b, nullptr);
    platform::Key key;
    while (k.next(key)) editor.key(key);
    expect_rows({"abcdefghij", "klmnopqrst"});
    expect_cursor(0, 0);
    editor.key({Key::kTwoCode, 224, 83});  // Delete at the start
    expect_rows({"bcdefghijk", "lmnopqrstu"});
    editor.key({Key::kTwoCode, 224, 79});  // End
    expect_rows({"lmnopqrstu", "vwxy      "});
    expect_cursor(4, 1);
    EXPECT_EQ(editor.line(), "bcdefghijklmnopqrstuvwxy");
}

TEST_F(LineEcho, RecallingAShorterLineErasesTheLongerOne) {
    run(0, 0, "short<Enter>");
    run(0, 1, "a much longer line<Enter>");
    run(0, 3, "<Up><Up>");
    // The first line scrolled off as the long line was recalled on the last row.
    expect_rows({"a much lon", "ger line  ", "short     ", "          "});
    expect_cursor(5, 2);
}

}  // namespace
