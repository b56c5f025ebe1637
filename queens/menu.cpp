// Module menu of queens: the main menu and the calculation run it starts with 'c'. The run
// clears the board, times the search and shows the result in the status panel.
#include <cstdint>
#include <cstdio>

#include "conio.h"
#include "platform/runtime.h"
#include "queens.h"

int menu(struct settings *s) {
    gotoxy(5, 2);
    std::printf("<C>alculate");
    gotoxy(25, 2);
    std::printf("<O>ptions");
    gotoxy(47, 2);
    std::printf("<E>xit");
    textcolor(10);

    int key;
    do {
        key = _getch();
    } while (key != 'c' && key != 'o' && key != 'e');

    if (key == 'e') return 0;

    if (key == 'o') {
        gotoxy(5, 2);
        std::printf("           ");
        options(s);
        return 111;
    }

    gotoxy(25, 2);
    std::printf("         ");
    s->solutions = 0;
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 12; ++c) s->board[r][c] = 0;
    }
    // Clock readings keep the low 32 bits; their difference is taken modulo 2^32, so it
    // stays right when the millisecond count passes the 32-bit limit between the readings.
    s->starttime = static_cast<std::int32_t>(static_cast<std::uint32_t>(platform_clock_ms()));
    if (s->singlestep == 1) chessboard(s);
    calculate(s, 0);
    s->endtime = static_cast<std::int32_t>(static_cast<std::uint32_t>(platform_clock_ms()));
    std::int32_t elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(s->endtime) -
                                                     static_cast<std::uint32_t>(s->starttime));
    s->calcseconds = static_cast<float>(elapsed / 1000.0);
    s->headerwritten = 0;
    state(s, 6);
    if (s->singlestep == 1) {
        clrbox(0);
        clrbox(1);
    }
    return 99;
}
