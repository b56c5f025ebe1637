// Module state of queens: the labels and values of the status panel in light green. Each
// value is blanked to the next divider first, so a shorter value leaves nothing behind.
#include <cstdio>

#include "conio.h"
#include "queens.h"

void state(struct settings *s, int item) {
    textcolor(10);
    if (item == 0) {
        gotoxy(2, 22);
        std::printf("Bordersize=");
        gotoxy(28, 22);
        std::printf("Singlestep=");
        gotoxy(54, 22);
        std::printf("Save=");
        gotoxy(2, 24);
        std::printf("File=");
        gotoxy(28, 24);
        std::printf("Solutions=");
        gotoxy(54, 24);
        std::printf("Calctime=");
    }
    if (item == 0 || item == 1) {
        gotoxy(13, 22);
        std::printf("              ");
        gotoxy(13, 22);
        std::printf("%d x %d", s->bordersize, s->bordersize);
    }
    if (item == 0 || item == 2) {
        gotoxy(39, 22);
        std::printf("              ");
        gotoxy(39, 22);
        std::printf("%s", s->singlestep == 0 ? "no" : "yes");
    }
    if (item == 0 || item == 3) {
        gotoxy(59, 22);
        std::printf("                     ");
        gotoxy(59, 22);
        std::printf("%s", s->save != 0 ? "yes" : "no");
    }
    if (item == 0 || item == 4) {
        gotoxy(7, 24);
        std::printf("                    ");
        gotoxy(7, 24);
        std::printf("%s", s->file);
    }
    if (item == 0 || item == 5) {
        gotoxy(38, 24);
        std::printf("%d     ", s->solutions);
    }
    if (item == 0 || item == 6) {
        gotoxy(63, 24);
        std::printf("                 ");
        gotoxy(63, 24);
        std::printf("%.3f sec", static_cast<double>(s->calcseconds));
    }
}
