// A program of the suite for the frame-loop benchmark, run in a pseudo-terminal:
//   loop_probe board        draws a framed board, then redraws its queens at each key; q ends
//   loop_probe echo N       a bare raw-mode loop: each key answered with N bytes written straight
//   loop_probe lines N      N lines of 80 bytes through printf
//   loop_probe straight N   the same lines written straight to standard output
//   loop_probe kbhit N      N calls of _kbhit with no key waiting; the time goes to fd 3
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "conio.h"

namespace {

// A framed screen like the solver's, with an 8 x 8 board whose queens stand at `phase`.
void draw_board(int phase) {
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool queen = (x * 3 + y + phase) % 8 == 0;
            textcolor(queen ? 3 : 14);
            gotoxy(5 + 2 * x, 5 + 2 * y);
            std::printf(queen ? "\x01\x01" : "\xB1\xB1");
            gotoxy(5 + 2 * x, 6 + 2 * y);
            std::printf("\xB1\xB1");
        }
    }
    textcolor(10);
    gotoxy(42, 5);
    std::printf("Solutions=%-6d", phase);
}

void draw_frame() {
    clrscr();
    textcolor(9);
    std::string top = "\xC9" + std::string(78, '\xCD') + "\xBB";
    std::string mid = "\xBA" + std::string(78, ' ') + "\xBA";
    std::string bottom = "\xC8" + std::string(78, '\xCD') + "\xBC";
    gotoxy(1, 1);
    std::printf("%s", top.c_str());
    for (int y = 2; y < 25; ++y) {
        gotoxy(1, y);
        std::printf("%s", mid.c_str());
    }
    gotoxy(1, 25);
    std::printf("%s", bottom.c_str());
    textcolor(10);
    gotoxy(3, 2);
    std::printf("<C>alculate   <O>ptions   <E>xit");
}

int board() {
    draw_frame();
    int phase = 0;
    draw_board(phase);
    while (_getch() != 'q') draw_board(++phase % 2);
    return 0;
}

int echo(std::size_t answer) {
    termios saved{}, raw{};
    tcgetattr(STDIN_FILENO, &saved);
    raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    const std::string bytes(answer, 'x');
    char key;
    while (::read(STDIN_FILENO, &key, 1) == 1 && key != 'q') {
        if (::write(STDOUT_FILENO, bytes.data(), bytes.size()) < 0) break;
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return 0;
}

std::string line(int i) {
    std::string l = "line " + std::to_string(i) + ": ";
    while (l.size() < 79) l += static_cast<char>('a' + (l.size() + static_cast<std::size_t>(i)) % 26);
    return l + '\n';
}

int lines(int n, bool straight) {
    for (int i = 0; i < n; ++i) {
        std::string l = line(i);
        if (straight) {
            if (::write(STDOUT_FILENO, l.data(), l.size()) < 0) return 1;
        } else {
            std::printf("%s", l.c_str());
        }
    }
    return 0;
}

int kbhit(long n) {
    int hits = 0;
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < n; ++i) hits += _kbhit();
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    dprintf(3, "%.1f %d\n", ns / static_cast<double>(n), hits);
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) return 2;
    const long n = argc > 2 ? std::atol(argv[2]) : 0;
    if (std::strcmp(argv[1], "board") == 0) return board();
    if (std::strcmp(argv[1], "echo") == 0) return echo(static_cast<std::size_t>(n));
    if (std::strcmp(argv[1], "lines") == 0) return lines(static_cast<int>(n), false);
    if (std::strcmp(argv[1], "straight") == 0) return lines(static_cast<int>(n), true);
    if (std::strcmp(argv[1], "kbhit") == 0) return kbhit(n);
    return 2;
}
