// Key reading as a terminal's: _getch and _kbhit over a pipe that stands for the terminal,
// with decoded sequences, the wait for a lone ESC and the pause command taking a key whole.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/runtime.h"

namespace {

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(pipe(fds_), 0);
        platform::attach_test_keyboard(fds_[0]);
    }
    void TearDown() override {
        platform::detach_test_keyboard();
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
    // _kbhit looks at the input at most once per clock tick: ask until it has looked.
    bool kbhit_soon() {
        for (int i = 0; i < 2000; ++i) {
            if (_kbhit()) return true;
            usleep(500);
        }
        return false;
    }
    int fds_[2] = {-1, -1};
};

TEST_F(Keyboard, GetchDeliversDecodedKeys) {
    type("a\x1b[A\x7f\r\xC3\xA4\x1bOP");
    const int want[] = {'a', 224, 72, 8, 13, 132, 0, 59};
    for (int code : want) EXPECT_EQ(_getch(), code);
}

TEST_F(Keyboard, GetchWaitsForALoneEscape) {
    type("\x1b");
    EXPECT_EQ(_getch(), 27);
    type("\x1b");
    type("[B");
    EXPECT_EQ(_getch(), 224);
    EXPECT_EQ(_getch(), 80);
}

TEST_F(Keyboard, KbhitSeesWaitingKeysAndSecondCodes) {
    EXPECT_FALSE(_kbhit());
    type("\x1b[D");
    EXPECT_TRUE(kbhit_soon());
    EXPECT_EQ(_getch(), 224);
    EXPECT_TRUE(_kbhit()) << "the second code waits";
    EXPECT_EQ(_getch(), 75);
    EXPECT_FALSE(_kbhit());
}

TEST_F(Keyboard, KbhitIsTrueAtTheEndOfInput) {
    close_input();
    EXPECT_TRUE(kbhit_soon());
}

TEST_F(Keyboard, PauseTakesATwoCodeKeyWhole) {
    type("\x1b[6~z");
    EXPECT_EQ(system("pause"), 0);
    EXPECT_EQ(_getch(), 'z');
}

}  // namespace
