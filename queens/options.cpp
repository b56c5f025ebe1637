// Module options of queens: the settings dialog in the left panel with the board of the
// current size in the right panel; every change shows at once in the status panel.
#include <cstdio>
#include <cstdlib>

#include "conio.h"
#include "platform/runtime.h"
#include "queens.h"

void options(struct settings *s) {
    clrbox(1);
    chessboard(s);
    textcolor(10);

    int key;
    do {
        gotoxy(2, 5);
        std::printf("(1) - Bordersize");
        gotoxy(2, 6);
        std::printf("(2) - Singlestep");
        gotoxy(2, 7);
        std::printf("(3) - Save");
        gotoxy(2, 8);
        std::printf("(4) - Filename");
        gotoxy(2, 10);
        std::printf("(5) - Exit Options");

        key = _getch();
        if (key == '1') {
            if (s->bordersize > 11) {
                s->bordersize = 4;
            } else {
                s->bordersize++;
            }
            // The small board does not cover the large one.
            if (s->bordersize == 4) clrbox(1);
            chessboard(s);
            state(s, 1);
        } else if (key == '2') {
            s->singlestep = (s->singlestep == 0) ? 1 : 0;
            state(s, 2);
        } else if (key == '3') {
            s->save = (s->save == 0) ? 1 : 0;
            state(s, 3);
        } else if (key == '4') {
            clrbox(0);
            filename(s);
        } else if (key == 'e') {
            std::exit(1);
        }
    } while (key != '5');

    clrbox(0);
    clrbox(1);
}
