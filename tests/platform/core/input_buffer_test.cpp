// The buffer of standard input over a pipe: bytes kept in order with the time each arrived,
// bytes put back at the front, the end of input, and the wake-up pipe that ends a wait.
#include "core/input_buffer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "core/coarse_clock.h"
#include "pty_pair.h"

using platform::InputBuffer;

namespace {

// A pipe whose ends close with the test.
struct Pipe {
    // Both ends stay -1 when pipe2 fails; close_write and the destructor skip ends that are -1.
    int read_end = -1, write_end = -1;
    explicit Pipe(bool nonblocking = false) {
        int fds[2];
        // O_CLOEXEC keeps the ends out of any child process. The nonblocking form is for the
        // wake-up pipe, which is drained until empty.
        if (::pipe2(fds, O_CLOEXEC | (nonblocking ? O_NONBLOCK : 0)) == 0) {
            read_end = fds[0];
            write_end = fds[1];
        }
    }
    ~Pipe() {
        close_write();
        if (read_end >= 0) ::close(read_end);
    }
    // A failed ASSERT here returns only from put, not from the test, so the test goes on with
    // whatever was written.
    void put(const std::string &bytes) const {
        ASSERT_EQ(::write(write_end, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Setting the end to -1 stops the destructor from closing it a second time. Closing the write
    // end is how the tests make the reader see the end of input.
    void close_write() {
        if (write_end >= 0) ::close(write_end);
        write_end = -1;
    }
};

// A copy of the bytes not yet consumed, from the current read position.
std::string unread(const InputBuffer &in) { return std::string(in.data(), in.size()); }

// Each byte carries the time of the feed that brought it: "ab" at 10 and "c" at 20 give 10, 10,
// 20. position() counts bytes consumed since the start, and end_position() is position plus what
// is left (1 + 2 = 3). consume stops at the end of what is there, so asking for 10 of 2 takes 2.
TEST(InputBuffer, KeepsBytesInOrderWithTheirArrivalTimes) {
    InputBuffer in(-1);
    in.feed("ab", 10);
    in.feed("c", 20);
    ASSERT_EQ(unread(in), "abc");
    EXPECT_EQ(in.arrived(0), 10);
    EXPECT_EQ(in.arrived(1), 10);
    EXPECT_EQ(in.arrived(2), 20);
    in.consume(1);
    EXPECT_EQ(unread(in), "bc");
    EXPECT_EQ(in.at(0), 'b');
    EXPECT_EQ(in.arrived(1), 20);
    EXPECT_EQ(in.position(), 1u);
    EXPECT_EQ(in.end_position(), 3u);
    in.consume(10);  // more than there is: all of it
    EXPECT_TRUE(in.empty());
    EXPECT_EQ(in.position(), 3u);
}

// After taking 3 of "abcd", position is 3. Putting "xy" back at time 5 lowers it to 1 and stamps
// both bytes with 5, while 'd' keeps 10. Putting back four bytes when only one was taken stops the
// position at 0 rather than wrapping it.
TEST(InputBuffer, BytesPutBackComeFirstAndCountAgain) {
    InputBuffer in(-1);
    in.feed("abcd", 10);
    in.consume(3);
    in.unread_front("xy", 5);
    EXPECT_EQ(unread(in), "xyd");
    EXPECT_EQ(in.arrived(0), 5);
    EXPECT_EQ(in.arrived(2), 10);
    EXPECT_EQ(in.position(), 1u);
    in.unread_front("", 7);  // nothing put back changes nothing
    EXPECT_EQ(unread(in), "xyd");
    in.unread_front("0123", 1);  // more than was taken: the position stops at the start
    EXPECT_EQ(unread(in), "0123xyd");
    EXPECT_EQ(in.position(), 0u);
}

// Byte i is fed at time i, so the arrival time of the front byte equals the number of bytes taken.
// Steps of 997, which does not divide 10000, check the front at many offsets while the buffer
// drops what it has consumed.
TEST(InputBuffer, ManyBytesTakenKeepTheRestAndItsTimes) {
    // Taken bytes are let go of as the buffer grows; what is left must not move.
    InputBuffer in(-1);
    std::string all;
    for (int i = 0; i < 10000; ++i) {
        const char c = static_cast<char>('a' + i % 26);
        all.push_back(c);
        in.feed(&c, 1, i);
    }
    for (std::size_t taken = 0; taken < all.size(); taken += 997) {
        ASSERT_EQ(in.at(0), all[taken]) << taken;
        ASSERT_EQ(in.arrived(0), static_cast<long>(taken)) << taken;
        ASSERT_EQ(in.position(), taken);
        in.consume(997);
    }
}

// wait(0) only looks and returns kTimedOut at once on an empty pipe, while wait(-1) blocks until
// bytes come. The arrival stamp must fall between two readings of the same coarse clock. poll_now
// reads what is waiting, but its result reports a wake-up, not input, so it is false here.
TEST(InputBuffer, ReadsWhatThePipeBringsStampedWithTheClock) {
    Pipe p;
    InputBuffer in(p.read_end);
    EXPECT_EQ(in.wait(0), InputBuffer::kTimedOut) << "nothing there yet";
    const long before = platform::coarse_clock_ms();
    p.put("hi\x1b[A");
    EXPECT_EQ(in.wait(-1), InputBuffer::kInput);
    const long after = platform::coarse_clock_ms();
    EXPECT_EQ(unread(in), "hi\x1b[A");
    EXPECT_GE(in.arrived(0), before);
    EXPECT_LE(in.arrived(0), after);
    p.put("!");
    EXPECT_FALSE(in.poll_now());
    EXPECT_EQ(unread(in), "hi\x1b[A!");
    EXPECT_FALSE(in.ended());
}

// Both a blocking wait and a look without waiting must notice end of file. Up to three reads are
// allowed, since the data and the end may be seen on separate reads. reset clears the ended state
// and the bytes.
TEST(InputBuffer, TheEndOfThePipeEndsTheInputAndKeepsWhatCameBefore) {
    struct Case {
        bool by_wait;
        const char *what;
    } cases[] = {{true, "a wait"}, {false, "a look without waiting"}};
    for (const Case &c : cases) {
        Pipe p;
        InputBuffer in(p.read_end);
        p.put("last");
        p.close_write();
        for (int i = 0; i < 3 && !in.ended(); ++i) {
            if (c.by_wait) {
                in.wait(1000);
            } else {
                in.poll_now();
            }
        }
        EXPECT_TRUE(in.ended()) << c.what;
        EXPECT_EQ(unread(in), "last") << c.what;
        EXPECT_EQ(in.wait(-1), InputBuffer::kTimedOut) << c.what << ": an ended input never blocks";
        in.reset();
        EXPECT_FALSE(in.ended()) << c.what << ": a reset input may start again";
        EXPECT_TRUE(in.empty()) << c.what;
    }
}

// A terminal hang-up counts as end of input, like a closed pipe: bytes already read stay, and
// later waits return at once.
TEST(InputBuffer, AHangUpEndsTheInput) {
    PtyPair pty;
    ASSERT_GE(pty.slave, 0);
    InputBuffer in(pty.slave);
    ASSERT_EQ(::write(pty.master, "ok", 2), 2);
    EXPECT_EQ(in.wait(1000), InputBuffer::kInput);
    EXPECT_EQ(unread(in), "ok");
    pty.hang_up();
    for (int i = 0; i < 3 && !in.ended(); ++i) in.wait(1000);
    EXPECT_TRUE(in.ended());
    EXPECT_EQ(unread(in), "ok");
    EXPECT_EQ(in.wait(-1), InputBuffer::kTimedOut) << "a hung-up terminal never blocks a wait";
}

// end() marks the input ended without touching the descriptor; fed bytes stay, and no wait blocks
// afterwards.
TEST(InputBuffer, AnInputEndedByHandIsNeverWaitedFor) {
    Pipe p;
    InputBuffer in(p.read_end);
    in.feed("x", 0);
    in.end();
    EXPECT_TRUE(in.ended());
    EXPECT_EQ(in.wait(-1), InputBuffer::kTimedOut);
    EXPECT_EQ(unread(in), "x");
}

// A wait with no input ends as kWoken when the wake-up pipe has bytes. It reads all three, so the
// following wait(0) finds nothing and times out.
TEST(InputBuffer, TheWakeUpPipeEndsAWaitAndIsEmptiedByIt) {
    Pipe input;
    Pipe wake(true);  // a signal handler writes to it; the reader drains it without blocking
    InputBuffer in(input.read_end, wake.read_end);
    wake.put("!!!");
    EXPECT_EQ(in.wait(-1), InputBuffer::kWoken);
    EXPECT_TRUE(in.empty());
    EXPECT_EQ(in.wait(0), InputBuffer::kTimedOut) << "every wake-up byte was read";

    // With a wake-up byte and input both waiting, poll_now reports the wake-up and still reads the
    // input.
    wake.put("!");
    input.put("k");
    EXPECT_TRUE(in.poll_now()) << "a look without waiting sees the wake-up";
    EXPECT_EQ(unread(in), "k") << "and takes the bytes that came with it";
    EXPECT_FALSE(in.poll_now());
}

// A descriptor of -1 is never read: waits return at once, and the input is not treated as ended,
// so only fed bytes ever appear.
TEST(InputBuffer, WithoutADescriptorOnlyFedBytesCome) {
    InputBuffer in(-1);
    EXPECT_EQ(in.wait(-1), InputBuffer::kTimedOut);
    EXPECT_FALSE(in.poll_now());
    EXPECT_FALSE(in.ended());
}

}  // namespace
