// A small terminal program for the harness's own tests: shows the bytes each typed key
// brings, its window size on every SIGWINCH, or the terminal's answer to a query.
//   pty_probe keys            raw input; each key then '!' shows "<n>: <hex bytes>."
//   pty_probe size            "size <cols>x<rows>", again after each SIGWINCH
//   pty_probe query <ms>      sends ESC[6n and ESC[c, shows the answers or "no answer"
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

volatile sig_atomic_t resized = 0;

void on_winch(int) { resized = 1; }

void put(const std::string &s) {
    std::size_t done = 0;
    while (done < s.size()) {
        ssize_t k = write(STDOUT_FILENO, s.data() + done, s.size() - done);
        if (k <= 0) return;
        done += static_cast<std::size_t>(k);
    }
}

void raw_input() {
    termios t;
    tcgetattr(STDIN_FILENO, &t);
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IXON);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

int keys() {
    raw_input();
    put("ready\r\n");
    std::string line;
    int n = 0;
    char c;
    while (read(STDIN_FILENO, &c, 1) == 1) {
        if (c != '!') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%s%02x", line.empty() ? "" : " ",
                          static_cast<unsigned char>(c));
            line += hex;
            continue;
        }
        // A fresh screen per key, so a test reads row 0 only.
        put("\x1b[H\x1b[2J" + std::to_string(++n) + ": " + line + ".");
        line.clear();
    }
    return 0;
}

std::string size_text() {
    winsize ws = {};
    ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws);
    return std::to_string(ws.ws_col) + "x" + std::to_string(ws.ws_row);
}

int size() {
    sigset_t winch, old;
    sigemptyset(&winch);
    sigaddset(&winch, SIGWINCH);
    sigprocmask(SIG_BLOCK, &winch, &old);
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_winch;
    sigaction(SIGWINCH, &sa, nullptr);
    put("size " + size_text() + "\r\n");
    for (;;) {
        while (!resized) sigsuspend(&old);
        resized = 0;
        put("winch " + size_text() + "\r\n");
    }
}

int query(int wait_ms) {
    raw_input();
    put("\x1b[6n\x1b[c");
    std::string answer;
    for (;;) {
        pollfd p = {STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, wait_ms) <= 0) break;
        char c;
        if (read(STDIN_FILENO, &c, 1) != 1) break;
        answer += c == '\x1b' ? std::string("^[") : std::string(1, c);
        if (c == 'c') break;  // the device attributes answer comes last
    }
    put(answer.empty() ? "no answer\r\n" : "answer " + answer + "\r\n");
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "keys") return keys();
    if (mode == "size") return size();
    if (mode == "query") return query(argc > 2 ? std::atoi(argv[2]) : 2000);
    std::fprintf(stderr, "usage: pty_probe keys | size | query <ms>\n");
    return 2;
}
