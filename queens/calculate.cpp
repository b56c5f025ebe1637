// Module calculate of queens: the row-wise backtracking search. Each complete placement is
// counted, shown, saved when saving is on, and in single-step mode drawn and held for a key.
#include <cstdio>
#include <cstdlib>

#include "conio.h"
#include "kelvamo.h"
#include "platform/runtime.h"
#include "queens.h"

// 1 once the user has ended single-step viewing: the run then finishes without descending.
static int is = 0;

void calculate(struct settings *s, int row) {
    if (row == 0) is = 0;
    if (is != 0) return;

    int n = s->bordersize;
    if (row < n) {
        for (int c = 0; c < n; ++c) {
            if (attack(s, row, c) == 0) {
                s->board[row][c] = 1;
                calculate(s, row + 1);
                s->board[row][c] = 0;
                if (s->singlestep == 1) {
                    // The lifted queen's cell gets its board pattern back.
                    textcolor(14);
                    gotoxy(kBoardLeft + c, kBoardTop + row);
                    std::printf("%c", ((row + c) % 2 != 0) ? kShade : 0);
                    textcolor(10);
                }
            }
        }
        return;
    }

    s->solutions++;
    state(s, 5);
    if (s->save != 0) kelvamo(&s->board[0][0], n, s->solutions, &s->headerwritten, s->file);
    if (s->singlestep == 1) {
        psolution(s);
        gotoxy(12, 10);
        std::printf("(Any Key) - Go on");
        gotoxy(9, 12);
        std::printf("(S) - Exit manual Step");
        int key = _getch();
        if (key == 'e') std::exit(1);
        if (key == 's') is = 1;
        return;
    }
    // A key pressed during the run is consumed here, one per solution.
    if (_kbhit()) {
        if (_getch() == 'e') std::exit(1);
    }
}
