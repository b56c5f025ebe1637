// Where the shell's prompt belongs when a program hands the terminal back: below what the
// program left on the console.
#ifndef PLATFORM_PROMPT_ROW_H
#define PLATFORM_PROMPT_ROW_H

#include "core/screen_buffer.h"

namespace platform {

// True when the cell shows something: not a blank on black.
bool shows_output(const Cell &c);

// The row a shell prompt belongs on after the program: below every row that shows output
// (cells for which never_written(x, y) is true show the terminal's own text, not output),
// and not above the cursor's line (below it when the cursor stands inside a line). May be
// rows(), one past the last row.
template <typename NeverWritten>
int row_below_output(const ScreenBuffer &model, NeverWritten never_written) {
    const int below_cursor =
        model.cursor_y() + ((model.cursor_x() > 0 || model.wrap_pending()) ? 1 : 0);
    for (int y = model.rows() - 1; y >= below_cursor; --y)
        for (int x = 0; x < model.cols(); ++x)
            if (shows_output(model.at(x, y)) && !never_written(x, y)) return y + 1;
    return below_cursor;
}

// The same for a buffer whose every cell the program wrote.
inline int row_below_output(const ScreenBuffer &model) {
    return row_below_output(model, [](int, int) { return false; });
}

}  // namespace platform

#endif
