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
            gotoxy(55 + c, 6 + r);
            std::printf("%c", ((r + c) % 2 != 0) ? 177 : 0);
        }
    }
    for (int i = 0; i < n; ++i) {
        gotoxy(55 + i, 5);
        std::printf("%c", 205);
        gotoxy(54, 6 + i);
        std::printf("%c", 186);
        gotoxy(55 + i, 6 + n);
        std::printf("%c", 205);
        gotoxy(55 + n, 6 + i);
        std::printf("%c", 186);
        gotoxy(55 + i, 7 + n);
        std::printf("%c", 'A' + i);
        gotoxy(56 + n, 6 + i);
        std::printf("%d", n - i);
    }
    gotoxy(54, 5);
    std::printf("%c", 201);
    gotoxy(55 + n, 5);
    std::printf("%c", 187);
    gotoxy(54, 6 + n);
    std::printf("%c", 200);
    gotoxy(55 + n, 6 + n);
    std::printf("%c", 188);
}
