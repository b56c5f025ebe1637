// Where the shell's prompt belongs when a program hands the terminal back: below what the
// program left on the console.
#ifndef PLATFORM_PROMPT_ROW_H
#define PLATFORM_PROMPT_ROW_H

#include "core/screen_buffer.h"

namespace platform {

// True when the cell shows something the program wrote: not a blank on black, and not a
// cell it never wrote.
bool shows_output(const Cell &c);

// The row a shell prompt belongs on after the program: below every row that shows output,
// and not above the cursor's line (below it when the cursor stands inside a line). May be
// rows(), one past the last row.
int row_below_output(const ScreenBuffer &model);

}  // namespace platform

#endif
