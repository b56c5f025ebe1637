// Module main of queens: start-up with the default settings, the main loop over the menu,
// and the final clearing of the screen.
#include <cstdio>

#include "conio.h"
#include "queens.h"

int main() {
    // Zeroed as a whole so that no field is ever read unset; the defaults follow.
    struct settings s = {};
    s.singlestep = 0;
    s.bordersize = 8;
    s.solutions = 0;
    s.save = 0;
    s.headerwritten = 0;
    s.calcseconds = 0.0f;
    std::snprintf(s.file, sizeof s.file, "%s", "C:\\ndame.txt");

    box();
    state(&s, 0);
    while (menu(&s) != 0) {
    }
    clrscr();
    return 0;
}
