// Module psolution of queens: draws the queens of a complete placement on the board in
// cyan; the other cells keep what the board shows.
#include <cstdio>

#include "conio.h"
#include "queens.h"

void psolution(struct settings *s) {
    int n = s->bordersize;
    textcolor(3);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            gotoxy(kBoardLeft + c, kBoardTop + r);
            if (s->board[r][c] != 0) std::printf("%c", 1);
        }
    }
    textcolor(10);
}
