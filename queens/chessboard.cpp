// Module chessboard of queens: the empty n x n board in yellow in the right panel, with
// its double border, column letters below and rank numbers to the right.
#include <cstdio>

#include "conio.h"
#include "queens.h"

void chessboard(struct settings *s) {
    int n = s->bordersize;
    textcolor(14);
    // Shaded where row + column is odd; the top-left cell is empty (character 0).
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            gotoxy(kBoardLeft + c, kBoardTop + r);
            std::printf("%c", ((r + c) % 2 != 0) ? kShade : 0);
        }
    }
    for (int i = 0; i < n; ++i) {
        gotoxy(kBoardLeft + i, kBoardTop - 1);
        std::printf("%c", 205);
        gotoxy(kBoardLeft - 1, kBoardTop + i);
        std::printf("%c", 186);
        gotoxy(kBoardLeft + i, kBoardTop + n);
        std::printf("%c", 205);
        gotoxy(kBoardLeft + n, kBoardTop + i);
        std::printf("%c", 186);
        gotoxy(kBoardLeft + i, kBoardTop + n + 1);
        std::printf("%c", 'A' + i);
        gotoxy(kBoardLeft + n + 1, kBoardTop + i);
        std::printf("%d", n - i);
    }
    gotoxy(kBoardLeft - 1, kBoardTop - 1);
    std::printf("%c", 201);
    gotoxy(kBoardLeft + n, kBoardTop - 1);
    std::printf("%c", 187);
    gotoxy(kBoardLeft - 1, kBoardTop + n);
    std::printf("%c", 200);
    gotoxy(kBoardLeft + n, kBoardTop + n);
    std::printf("%c", 188);
}
