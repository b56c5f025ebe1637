// A pseudo-terminal pair for the platform's tests: the test holds the terminal's end
// (`master`), the unit under test the program's end (`slave`), raw, so bytes pass as they
// are and nothing is echoed, in a window of 80 x 25.
#ifndef TESTS_PLATFORM_PTY_PAIR_H
#define TESTS_PLATFORM_PTY_PAIR_H

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

struct PtyPair {
    int master = -1, slave = -1;

    PtyPair() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave < 0) return;
        winsize ws{};
        ws.ws_col = 80;
        ws.ws_row = 25;
        ::ioctl(slave, TIOCSWINSZ, &ws);
        termios t{};
        if (::tcgetattr(slave, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(slave, TCSANOW, &t);
        }
    }
    ~PtyPair() {
        hang_up();
        if (slave >= 0) ::close(slave);
    }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    // The terminal goes away: the program's end sees a hang-up.
    void hang_up() {
        if (master >= 0) ::close(master);
        master = -1;
    }
};

#endif
