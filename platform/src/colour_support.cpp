// The colour question put to terminfo through ncurses' tinfo library. curses.h and term.h
// define macros with short common names, so they stay inside this one file.
#include "colour_support.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace platform {

bool terminal_lists_colours(const char *term) {
    int found = 0;
    // With a result pointer, setupterm reports an unknown type instead of ending the process.
    if (setupterm(term, STDOUT_FILENO, &found) != OK || found != 1) return true;
    char capability[] = "colors";
    const int colours = tigetnum(capability);
    del_curterm(cur_term);
    return colours > 0;
}

}  // namespace platform
