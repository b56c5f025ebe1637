// Module box of queens: the fixed frame that splits the screen into the menu bar, the two
// work panels and the status panel, all in light blue.
#include <cstdio>

#include "conio.h"
#include "queens.h"

void box(void) {
    // Corners, junctions and dividers, drawn after the lines so they stand on top of them.
    static const int marks[][3] = {
        {1, 1, 201},   {80, 1, 187},  {1, 25, 200},  {80, 25, 188}, {1, 3, 204},
        {1, 21, 204},  {80, 3, 185},  {80, 21, 185}, {20, 2, 179},  {40, 2, 179},
        {60, 2, 179},  {27, 22, 179}, {53, 22, 179}, {27, 24, 179}, {53, 24, 179},
    };
    // The horizontal lines, in the order each column gets them.
    static const int lines[][2] = {{1, 205}, {25, 205}, {3, 205}, {23, 196}, {21, 205}};

    clrscr();
    textcolor(9);
    for (int x = 2; x <= 79; ++x) {
        for (const auto &line : lines) {
            gotoxy(x, line[0]);
            std::printf("%c", line[1]);
        }
    }
    for (int y = 2; y <= 24; ++y) {
        gotoxy(1, y);
        std::printf("%c", 186);
        gotoxy(80, y);
        std::printf("%c", 186);
    }
    for (int y = 4; y <= 20; ++y) {
        gotoxy(40, y);
        std::printf("%c", 179);
    }
    for (const auto &mark : marks) {
        gotoxy(mark[0], mark[1]);
        std::printf("%c", mark[2]);
    }
    gotoxy(1, 1);
}
