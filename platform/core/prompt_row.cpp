// The prompt's row after a program: the lowest row with visible output, or the cursor's.
#include "core/prompt_row.h"

namespace platform {

bool shows_output(const Cell &c) {
    // A blank on black looks like the screen the program started on.
    const bool blank = c.ch == ' ' || c.ch == 0 || c.ch == 255;
    return c.touched && !(blank && (c.attr & 0xF0) == 0);
}

int row_below_output(const ScreenBuffer &model) {
    const int below_cursor =
        model.cursor_y() + ((model.cursor_x() > 0 || model.wrap_pending()) ? 1 : 0);
    for (int y = model.rows() - 1; y >= below_cursor; --y)
        for (int x = 0; x < model.cols(); ++x)
            if (shows_output(model.at(x, y))) return y + 1;
    return below_cursor;
}

}  // namespace platform
