// The viewport: the visible part of the console in a smaller window, and the size notice.
#include "core/viewport.h"

#include <algorithm>

namespace platform {

// The focus is the cursor, with a cursor at or past the last column counted as on the last column.
// Vertically the old top_ is kept until the focus leaves rows top..top+rows_-1. Horizontally the
// smallest left that still shows the focus is chosen: with 80 columns in a 30-column terminal,
// cursor x 45 gives left 16, and x 10 gives 0.
bool Viewport::follow(const ScreenBuffer &model, int term_cols, int term_rows, int final_below) {
    const int rows = model.rows(), cols = model.cols();
    model_cols_ = cols;
    model_rows_ = rows;
    term_rows_ = term_rows;
    rows_ = std::min(term_rows, rows);
    cols_ = std::min(term_cols, cols);
    int focus_y = model.cursor_y();
    int focus_x = std::min(model.cursor_x(), cols - 1);
    if (final_below >= 0) {
        // A final_below of 0 keeps the cursor's row and only moves to the first column.
        if (final_below > 0) focus_y = std::min(final_below - 1, rows - 1);
        focus_x = 0;
    }
    int top = top_;
    if (focus_y < top) top = focus_y;
    if (focus_y >= top + rows_) top = focus_y - rows_ + 1;
    // The clamp keeps the shown part inside the buffer, so a terminal as tall as the buffer always
    // has top 0.
    top = std::clamp(top, 0, rows - rows_);
    const int left = std::clamp(focus_x - cols_ + 1, 0, cols - cols_);
    const bool moved = top != top_ || left != left_;
    top_ = top;
    left_ = left;
    return moved;
}

// The sizes named are those the last follow recorded. For 80x25 in a 30x8 window, the first form
// is 47 characters and the second 33, so the third, " 80x25 > 30x8 " at 14 characters, is the one
// used.
std::string Viewport::notice_text(int term_cols, int term_rows) const {
    const std::string need_cols = std::to_string(model_cols_), need_rows = std::to_string(model_rows_);
    const std::string have_cols = std::to_string(term_cols), have_rows = std::to_string(term_rows);
    const std::size_t width = static_cast<std::size_t>(std::max(term_cols, 1));
    std::string text = " Needs a window of " + need_cols + " x " + need_rows + ", this one is " +
                       have_cols + " x " + have_rows + " ";
    if (text.size() > width)
        text = " Needs " + need_cols + " x " + need_rows + ", window is " + have_cols + " x " + have_rows + " ";
    if (text.size() > width) text = " " + need_cols + "x" + need_rows + " > " + have_cols + "x" + have_rows + " ";
    if (text.size() > width) text = need_cols + "x" + need_rows + ">" + have_cols + "x" + have_rows;
    if (text.size() > width) text.resize(width);
    return text;
}

// With both cleared, the next update_notice sees any hidden output as newly hidden and starts a
// fresh kNoticeMs.
void Viewport::resized() {
    notice_shown_ = false;
    was_out_of_view_ = false;
    cursor_row_hidden_ = 0;
}

long Viewport::notice_due_in_ms(long now_ms) const {
    if (!notice_shown_) return -1;
    // A key arrived (key_arrived set -1), so the frame that removes the notice is due at once.
    if (notice_until_ < 0) return 0;
    return std::max(0L, notice_until_ - now_ms);
}

}  // namespace platform
