// The viewport: which part of the console a terminal window shows (all of it, or the part
// around the cursor in a smaller window), and the size notice that tells the user when
// output is out of view.
#ifndef PLATFORM_VIEWPORT_H
#define PLATFORM_VIEWPORT_H

#include <string>

#include "core/prompt_row.h"
#include "core/screen_buffer.h"

namespace platform {

class Viewport {
public:
    // How long the size notice stays at most, in milliseconds.
    static constexpr long kNoticeMs = 3000;

    // The buffer row and column shown in the terminal's top-left corner, and how many rows
    // and columns of the terminal show the buffer.
    int top() const { return top_; }
    int left() const { return left_; }
    int rows() const { return rows_; }
    int cols() const { return cols_; }

    // Follows the cursor of `model` in a terminal of term_cols x term_rows: up and down as
    // little as it can, sideways as far left as the cursor allows, so lines are seen from
    // their start when they can be. For the last frame, `final_below` (not -1) is the row
    // below the program's output: that row and the first column are followed instead.
    // True when the visible part moved.
    bool follow(const ScreenBuffer &model, int term_cols, int term_rows, int final_below = -1);

    // The notice for this frame: shown while output is out of view (cells showing output
    // neither on the terminal nor among the first `in_history` rows, which the terminal's
    // history holds), for kNoticeMs at most after it went out of view, and until a key;
    // again when more of the cursor's row goes out of view (a line being typed). `never_
    // written(x, y)` names cells that show the terminal's own text.
    template <typename NeverWritten>
    bool update_notice(const ScreenBuffer &model, int in_history, long now_ms, NeverWritten never_written);
    bool notice_shown() const { return notice_shown_; }
    void hide_notice() { notice_shown_ = false; }
    // The terminal row the notice is on: the last, or the top one when the cursor is on the
    // last (so a line being typed stays in view).
    int notice_row(int term_rows) const { return notice_row_ < 0 ? term_rows - 1 : notice_row_; }
    // The notice's words for a terminal of the given size: the longest form that fits, down
    // to `80x25 > 30x8`, cut only in a window too narrow even for that.
    std::string notice_text(int term_cols, int term_rows) const;

    // A key reached the program: the notice goes with the next frame.
    void key_arrived() { notice_until_ = -1; }
    // The terminal changed size: tell again what the new size hides.
    void resized();
    // Milliseconds until a frame is due to take the notice down (0: now), or -1 when it is
    // not shown.
    long notice_due_in_ms(long now_ms) const;

private:
    int top_ = 0, left_ = 0;
    int rows_ = 1, cols_ = 1;
    int term_rows_ = 1;
    int model_cols_ = 80, model_rows_ = 25;  // the buffer's size, as the notice names it
    long notice_until_ = -1;  // the notice may show until then; -1: not at all
    bool was_out_of_view_ = false;
    int cursor_row_hidden_ = 0;  // cells of the cursor's row out of view when last told
    bool notice_shown_ = false;
    int notice_row_ = -1;
};

template <typename NeverWritten>
bool Viewport::update_notice(const ScreenBuffer &model, int in_history, long now_ms,
                             NeverWritten never_written) {
    if (rows_ >= model.rows() && cols_ >= model.cols()) {
        was_out_of_view_ = false;
        cursor_row_hidden_ = 0;
        notice_shown_ = false;
        return false;
    }
    const int cursor_row = model.cursor_y();
    bool hidden = false;
    int row_hidden = 0;
    for (int y = 0; y < model.rows(); ++y) {
        const bool row_shown = y >= top_ && y < top_ + rows_;
        if (!row_shown && y < in_history) continue;
        if (row_shown && cols_ >= model.cols()) continue;
        for (int x = 0; x < model.cols(); ++x) {
            if (row_shown && x >= left_ && x < left_ + cols_) continue;
            if (!shows_output(model.at(x, y)) || never_written(x, y)) continue;
            hidden = true;
            if (y == cursor_row) ++row_hidden;
        }
    }
    if (hidden && (!was_out_of_view_ || row_hidden > cursor_row_hidden_)) {
        notice_until_ = now_ms + kNoticeMs;
        cursor_row_hidden_ = row_hidden;
    }
    if (!hidden) cursor_row_hidden_ = 0;
    was_out_of_view_ = hidden;
    notice_shown_ = hidden && notice_until_ >= 0 && now_ms < notice_until_;
    notice_row_ = (term_rows_ > 1 && cursor_row - top_ == term_rows_ - 1) ? 0 : -1;
    return notice_shown_;
}

}  // namespace platform

#endif
