// The line editor: what a line holds after editing keys, and that its echo in the screen
// buffer stays true (erasing across a wrapped row and after a scroll).
#include "platform/line_editor.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

using platform::KeyEvent;
using platform::ScreenBuffer;

namespace {

constexpr int BS = 8, ENTER = 13, ESC = 27, CTRL_D = 4, CTRL_U = 21;

// Keys from a list; the end of the list is the end of input.
class ScriptedKeys : public platform::LineKeys {
public:
    explicit ScriptedKeys(std::deque<KeyEvent> keys) : keys_(std::move(keys)) {}
    bool next(KeyEvent &key) override {
        if (keys_.empty()) return false;
        key = keys_.front();
        keys_.pop_front();
        return true;
    }
    void echoed() override { ++echoes; }
    int echoes = 0;

private:
    std::deque<KeyEvent> keys_;
};

// Text as keys; the markers stand for the editing keys.
std::deque<KeyEvent> keys(const std::string &text) {
    std::deque<KeyEvent> k;
    for (char c : text) {
        switch (c) {
        case '<': k.push_back({BS, false}); break;
        case '|': k.push_back({ENTER, false}); break;
        case '~': k.push_back({ESC, false}); break;
        case '^': k.push_back({CTRL_U, false}); break;
        case '#': k.push_back({CTRL_D, false}); break;
        case '@': k.push_back({72, true}); break;  // an arrow key
        default: k.push_back({static_cast<unsigned char>(c), false});
        }
    }
    return k;
}

std::string row_text(const ScreenBuffer &b, int y) {
    std::string s;
    for (int x = 0; x < b.cols(); ++x) s += static_cast<char>(b.at(x, y).ch);
    return s;
}

TEST(LineEditor, EditsAndEchoesOneLine) {
    struct Case {
        std::string typed;
        bool result;
        std::string line;
        std::string row0;
        int cx, cy;
        const char *what;
    } cases[] = {
        {"42|", true, "42\n", "42        ", 0, 1, "digits and Enter"},
        {"abc<d|", true, "abd\n", "abd       ", 0, 1, "Backspace takes one back"},
        {"<<a|", true, "a\n", "a         ", 0, 1, "Backspace on an empty line"},
        {"abc~xy|", true, "xy\n", "xy        ", 0, 1, "Escape clears the line"},
        {"abc^z|", true, "z\n", "z         ", 0, 1, "Ctrl-U clears the line"},
        {"a@b|", true, "ab\n", "ab        ", 0, 1, "arrow keys do not edit"},
        {"a\tb\x01|", true, "ab\n", "ab        ", 0, 1, "control keys are not text"},
        {"#", false, "", "          ", 0, 0, "Ctrl-D on an empty line ends input"},
        {"ab#c|", true, "abc\n", "abc       ", 0, 1, "Ctrl-D inside a line is ignored"},
        {"ab", true, "ab", "ab        ", 2, 0, "input ends inside a line"},
        {"", false, "", "          ", 0, 0, "input ends at once"},
        {"\x84\xE1|", true, "\x84\xE1\n", "\x84\xE1        ", 0, 1, "code page 437 letters"},
    };
    for (const Case &c : cases) {
        ScreenBuffer b(10, 3);
        ScriptedKeys k(keys(c.typed));
        std::string line = "old";
        EXPECT_EQ(platform::edit_line(k, &b, line), c.result) << c.what;
        EXPECT_EQ(line, c.line) << c.what;
        EXPECT_EQ(row_text(b, 0), c.row0) << c.what;
        EXPECT_EQ(b.cursor_x(), c.cx) << c.what;
        EXPECT_EQ(b.cursor_y(), c.cy) << c.what;
    }
}

TEST(LineEditor, EchoesInTheCurrentAttributeAtTheCursor) {
    ScreenBuffer b(10, 3);
    b.set_cursor(4, 1);
    b.set_attribute(0x1E);
    ScriptedKeys k(keys("hi|"));
    std::string line;
    ASSERT_TRUE(platform::edit_line(k, &b, line));
    EXPECT_EQ(row_text(b, 1), "    hi    ");
    EXPECT_EQ(b.at(4, 1).attr, 0x1E);
    EXPECT_GT(k.echoes, 0);
}

TEST(LineEditor, ErasesAcrossAWrappedRow) {
    ScreenBuffer b(4, 3);
    ScriptedKeys k(keys("abcdef<<<"));
    std::string line;
    platform::edit_line(k, &b, line);
    EXPECT_EQ(line, "abc");
    EXPECT_EQ(row_text(b, 0), "abc ");
    EXPECT_EQ(row_text(b, 1), "    ");
    EXPECT_EQ(b.cursor_x(), 3);
    EXPECT_EQ(b.cursor_y(), 0);
}

TEST(LineEditor, ErasesTheRightCellsAfterTheEchoScrolled) {
    ScreenBuffer b(4, 2);
    b.set_cursor(0, 1);
    ScriptedKeys k(keys("abcdef<<<x"));
    std::string line;
    platform::edit_line(k, &b, line);
    EXPECT_EQ(line, "abcx");
    EXPECT_EQ(row_text(b, 0), "abcx");
    EXPECT_EQ(row_text(b, 1), "    ");
}

TEST(LineEditor, ALineLongerThanTheLimitRingsInsteadOfGrowing) {
    ScreenBuffer b(10, 2);
    ScriptedKeys k(keys("abcdef|"));
    std::string line;
    ASSERT_TRUE(platform::edit_line(k, &b, line, 3));
    EXPECT_EQ(line, "abc\n");
    EXPECT_EQ(b.bell_count(), 3u);
    EXPECT_EQ(row_text(b, 0), "abc       ");
}

TEST(LineEditor, WorksWithoutEcho) {
    ScriptedKeys k(keys("ab<c|"));
    std::string line;
    ASSERT_TRUE(platform::edit_line(k, nullptr, line));
    EXPECT_EQ(line, "ac\n");
}

}  // namespace
