// Module clrbox of queens: blanks one work panel, leaving the frame, the menu bar and the
// status panel alone. The colour stays as it is.
#include <cstdio>

#include "conio.h"
#include "queens.h"

void clrbox(int side) {
    int first = (side == 0) ? 2 : 41;
    int last = (side == 0) ? 39 : 79;
    for (int y = 4; y <= 20; ++y) {
        for (int x = first; x <= last; ++x) {
            gotoxy(x, y);
            std::printf(" ");
        }
    }
}
