// The prompt's row after a program: what counts as visible output.
#include "core/prompt_row.h"

namespace platform {

bool shows_output(const Cell &c) {
    // A blank on black looks like the screen the program started on.
    const bool blank = c.ch == ' ' || c.ch == 0 || c.ch == 255;
    return !(blank && (c.attr & 0xF0) == 0);
}

}  // namespace platform
