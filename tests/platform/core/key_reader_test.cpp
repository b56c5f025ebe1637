// Key reading as from a terminal: the key reader over a pipe that stands for the terminal,
// with decoded sequences, the wait for a lone ESC, the start-up answers picked out of the
// stream, the end of input, and the bytes behind each key.
#include "core/key_reader.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::InputBuffer;
using platform::Key;
using platform::KeyReader;

namespace {

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(pipe(fds_), 0);
        input_ = std::make_unique<InputBuffer>(fds_[0]);
        reader_ = std::make_unique<KeyReader>(*input_, true);
    }
    void TearDown() override {
        reader_.reset();
        close(fds_[0]);
        if (fds_[1] >= 0) close(fds_[1]);
    }
    void type(const std::string &bytes) {
        ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void close_input() {
        close(fds_[1]);
        fds_[1] = -1;
    }
    // The next key, waiting as _getch does; the codes it delivers (none at end of input).
    std::vector<int> next_codes() {
        Key k;
        while (!reader_->take_key(k)) {
            if (reader_->ended()) return {};
            reader_->wait(-1);
        }
        if (k.kind == Key::kTwoCode) return {k.code, k.second};
        return {k.code};
    }
    int fds_[2] = {-1, -1};
    std::unique_ptr<InputBuffer> input_;
    std::unique_ptr<KeyReader> reader_;
};

TEST_F(Keyboard, DeliversDecodedKeys) {
    type("a\x1b[A\x7f\r\xC3\xA4\x1bOP");
    const std::vector<std::vector<int>> want = {{'a'}, {224, 72}, {8}, {13}, {132}, {0, 59}};
    for (const auto &codes : want) EXPECT_EQ(next_codes(), codes);
}

TEST_F(Keyboard, WaitsForALoneEscape) {
    type("\x1b");
    EXPECT_EQ(next_codes(), std::vector<int>{27});
    type("\x1b");
    type("[B");
    EXPECT_EQ(next_codes(), (std::vector<int>{224, 80}));
}

TEST_F(Keyboard, SeesWaitingKeysWithoutBlocking) {
    EXPECT_FALSE(reader_->has_key());
    reader_->poll_now();
    EXPECT_FALSE(reader_->has_key());
    type("\x1b[D");
    reader_->poll_now();
    EXPECT_TRUE(reader_->has_key());
    EXPECT_EQ(next_codes(), (std::vector<int>{224, 75}));
    EXPECT_FALSE(reader_->has_key());
}

TEST_F(Keyboard, TheEndOfInputEndsTheKeys) {
    type("q");
    close_input();
    EXPECT_EQ(next_codes(), std::vector<int>{'q'});
    EXPECT_EQ(next_codes(), std::vector<int>{});
    EXPECT_TRUE(reader_->ended());
    EXPECT_FALSE(reader_->has_key());
}

// The start-up question: the cursor position picked out of the input, the device-attributes
// fence, and keys typed meanwhile kept in order; nothing of the answers is ever a key.
TEST_F(Keyboard, StartUpAnswersAreToldFromTypedKeys) {
    struct Case {
        std::vector<std::string> reads;
        bool fenced, has_position;
        int col, row;
        std::vector<int> typed;
        const char *what;
    } cases[] = {
        {{"\x1b[12;5R\x1b[?62;22c"}, true, true, 4, 11, {}, "both answers"},
        {{"ab\x1b[3;1Rc\x1b[?1;2c"}, true, true, 0, 2, {'a', 'b', 'c'}, "keys around the answers"},
        {{"\x1b[1", "2;", "5R\x1b", "[?6", "2c"}, true, true, 4, 11, {}, "split across reads"},
        {{"\x1b[?62c"}, true, false, 0, 0, {}, "no position report: fenced all the same"},
        {{"\x1b[A\x1b[25;80R\x1b[?1c"}, true, true, 79, 24, {224, 72}, "an arrow typed meanwhile"},
        {{"\x1bOP\x1b[2;2R\x1b[?1c"}, true, true, 1, 1, {0, 59}, "a function key meanwhile"},
        {{"\x1b[2;2R\x1b[?1cxy"}, true, true, 1, 1, {'x', 'y'}, "keys after the fence"},
        {{}, false, false, 0, 0, {}, "no answer at all"},
        {{"\x1b[1;1R"}, false, true, 0, 0, {}, "the top-left cell is a position, not Ctrl+F3"},
    };
    for (const Case &c : cases) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        InputBuffer input(fds[0]);
        KeyReader reader(input, true);
        reader.expect_cursor_position();
        for (const std::string &s : c.reads) {
            ASSERT_EQ(write(fds[1], s.data(), s.size()), static_cast<ssize_t>(s.size()));
            reader.wait(-1);
        }
        close(fds[1]);
        std::vector<int> typed;
        Key k;
        for (;;) {
            while (reader.take_key(k)) {
                typed.push_back(k.code);
                if (k.kind == Key::kTwoCode) typed.push_back(k.second);
            }
            if (reader.ended()) break;
            reader.wait(-1);
        }
        close(fds[0]);
        EXPECT_EQ(reader.device_attributes_seen(), c.fenced) << c.what;
        EXPECT_EQ(reader.has_cursor_position(), c.has_position) << c.what;
        if (c.has_position) {
            EXPECT_EQ(reader.cursor_col(), c.col) << c.what;
            EXPECT_EQ(reader.cursor_row(), c.row) << c.what;
        }
        EXPECT_EQ(typed, c.typed) << c.what;
    }
}

TEST_F(Keyboard, KnowsTheBytesOfEachKey) {
    EXPECT_EQ(reader_->last_key_bytes(), "") << "no key yet";
    type("\x1b[Aq\x1b[99~z\x1bx\x1b[12;40R\xC3\xA4");
    const std::vector<std::string> want = {"\x1b[A", "q", "z", "\x1bx", "\xC3\xA4"};
    for (const std::string &bytes : want) {
        ASSERT_FALSE(next_codes().empty());
        EXPECT_EQ(reader_->last_key_bytes(), bytes)
            << "a key's own bytes: not the keys of the same read, nor a dropped sequence or a report";
    }
}

// The key reader takes from the one input buffer only the bytes of the key it delivers; what
// it decoded ahead goes back on request, so a line read that comes next gets it in order.
TEST_F(Keyboard, LeavesTheBytesAfterItsKeyForTheNextRead) {
    type("4\x1b[Acyy\r");
    EXPECT_EQ(next_codes(), std::vector<int>{'4'});
    EXPECT_EQ(std::string(input_->data(), input_->size()), "\x1b[Acyy\r");
    EXPECT_TRUE(reader_->has_key());  // decodes the arrow ahead
    EXPECT_EQ(std::string(input_->data(), input_->size()), "cyy\r");
    reader_->give_back();
    EXPECT_EQ(std::string(input_->data(), input_->size()), "\x1b[Acyy\r");
    EXPECT_EQ(next_codes(), (std::vector<int>{224, 72}));
    EXPECT_EQ(next_codes(), std::vector<int>{'c'});
}

}  // namespace
