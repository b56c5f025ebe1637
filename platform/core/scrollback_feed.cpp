// The scrollback feed: the rows that leave the console reach the terminal's history in order,
// once each, whole (wrapped in a narrow window), and the count survives resizes.
#include "core/scrollback_feed.h"

#include <algorithm>

namespace platform {

namespace {
constexpr std::size_t kLinesRemembered = 4096;
}  // namespace

unsigned ScrollbackFeed::catch_up(const ScreenBuffer &model) {
    const unsigned scrolled = model.scroll_count() - scrolls_seen_;
    scrolls_seen_ = model.scroll_count();
    base_ += scrolled;
    return scrolled;
}

int ScrollbackFeed::rows_in_history(int model_rows) const {
    return static_cast<int>(std::clamp<std::int64_t>(pushed_ - base_, 0, model_rows));
}

void ScrollbackFeed::start_over(int top) {
    // What scrolls off next follows the shell's lines in the history.
    shown_top_ = base_ + top;
    pushed_ = std::max(pushed_, shown_top_);
    in_order_ = true;
}

ScrollbackFeed::TapeRow ScrollbackFeed::tape_row(const ScreenBuffer &model, const ModelWatch &watch,
                                                 std::int64_t row) const {
    if (row < 0) return {nullptr, nullptr};  // the terminal's own lines, from before the program
    if (row >= base_) {
        const std::int64_t y = row - base_;
        if (y >= model.rows()) return {nullptr, nullptr};
        return {&model.at(0, static_cast<int>(y)), watch.unwritten_row(static_cast<int>(y))};
    }
    // The tape counts scrolls from the buffer's start, as the buffer numbers its rows.
    const auto number = static_cast<unsigned>(row);
    return {watch.left_row(number), watch.left_unwritten(number)};
}

void ScrollbackFeed::note_pushed(int lines) {
    lines_of_pushed_.push_back(lines);
    if (lines_of_pushed_.size() > kLinesRemembered) lines_of_pushed_.pop_front();
}

int wrapped_lines(const Cell *cells, int cols, int width) {
    int used = cols;
    while (used > 0 && (cells[used - 1].ch == ' ' || cells[used - 1].ch == 0) &&
           (cells[used - 1].attr & 0xF0) == 0)
        --used;
    return std::max(1, (used + width - 1) / width);
}

void ScrollbackFeed::push(const ScreenBuffer &model, const ModelWatch &watch, Painter &painter,
                          std::string &out, std::int64_t upto, int view_rows, int left,
                          const Compose &compose) {
    std::vector<Want> want;
    const int width = painter.cols();
    // Rows painted on the way up in this call are up to date: the buffer does not change
    // while a frame is made.
    std::int64_t fresh_from = upto, fresh_end = upto;
    for (std::int64_t r = pushed_; r < upto; ++r) {
        const TapeRow row = tape_row(model, watch, r);
        const Cell *cells = row.cells;
        const bool on_top = in_order_ && shown_top_ == r;
        if (!cells) {
            // Not kept (scrolled off too long ago, or the shell's): only a row the terminal
            // shows on its top row can still go, as it is.
            if (on_top) {
                painter.line_feed_at_bottom(out);
                ++shown_top_;
                note_pushed(1);
            }
            continue;
        }
        const int lines = wrapped_lines(cells, model.cols(), width);
        const bool whole = on_top && left == 0 && lines == 1;
        if (!whole) {
            in_order_ = false;
            for (int line = 0; line < lines; ++line) {
                const int from = line * width;
                compose(cells, row.unwritten, from, std::min(width, model.cols() - from), want);
                // The top row shows something else: the terminal's own text is not there.
                for (Want &w : want)
                    if (w.keep) w = Want{' ', kDefaultAttribute, false};
                painter.paint_row(out, 0, want.data());
                painter.line_feed_at_bottom(out);
            }
            note_pushed(lines);
            continue;
        }
        if (r < fresh_from || r >= fresh_end) {
            compose(cells, row.unwritten, 0, std::min(width, model.cols()), want);
            painter.paint_row(out, 0, want.data());
        }
        painter.line_feed_at_bottom(out);
        note_pushed(1);
        ++shown_top_;
        const std::int64_t coming = shown_top_ + view_rows - 1;
        if (coming < upto) {
            const TapeRow next = tape_row(model, watch, coming);
            if (next.cells) {
                compose(next.cells, next.unwritten, left, std::min(width, model.cols() - left), want);
                painter.paint_row(out, view_rows - 1, want.data());
                if (fresh_from == upto) fresh_from = coming;
                fresh_end = coming + 1;
            }
        }
    }
    pushed_ = std::max(pushed_, upto);
}

void ScrollbackFeed::terminal_moved(int rows) {
    in_order_ = order_before_resize_;
    if (rows > 0) {
        // Whole rows pulled back from the history are rows to send again; a row of which
        // only the last lines came back stays counted as sent.
        const bool contiguous = in_order_ && shown_top_ == pushed_;
        int left = rows, back = 0;
        while (!lines_of_pushed_.empty() && lines_of_pushed_.back() <= left) {
            left -= lines_of_pushed_.back();
            lines_of_pushed_.pop_back();
            ++back;
        }
        if (lines_of_pushed_.empty() && left > 0) back += left;  // lines from before the program
        pushed_ -= back;
        if (contiguous && left == 0) {
            shown_top_ = pushed_;
        } else {
            in_order_ = false;
        }
    } else if (rows < 0) {
        // The terminal's top rows went to the history: the next tape rows when they are the
        // ones it showed.
        const int n = -rows;
        if (in_order_ && shown_top_ == pushed_) {
            pushed_ += n;
            for (int i = 0; i < n; ++i) note_pushed(1);
        }
        shown_top_ += n;
    }
}

void ScrollbackFeed::top_row_pushed() {
    if (in_order_ && shown_top_ == pushed_) {
        ++pushed_;
        note_pushed(1);
    }
    ++shown_top_;
}

int ScrollbackFeed::wrap_out(const ScreenBuffer &model, const ModelWatch &watch, Painter &painter,
                             std::string &out, int end, const Compose &compose) {
    const int width = painter.cols();
    struct Line {
        TapeRow row;
        int from;
        std::int64_t number;  // the tape row
    };
    std::vector<Line> lines;
    for (std::int64_t r = std::max(pushed_, base_); r < base_ + end; ++r) {
        const TapeRow row = tape_row(model, watch, r);
        if (!row.cells) continue;
        const int n = wrapped_lines(row.cells, model.cols(), width);
        for (int k = 0; k < n; ++k) lines.push_back(Line{row, k * width, r});
    }
    const std::size_t shown = std::min(lines.size(), static_cast<std::size_t>(painter.rows()));
    std::vector<Want> want;
    auto compose_line = [&](const Line &line) {
        compose(line.row.cells, line.row.unwritten, line.from, std::min(width, model.cols() - line.from), want);
        for (Want &w : want)
            if (w.keep) w = Want{' ', kDefaultAttribute, false};
    };
    for (std::size_t i = 0; i + shown < lines.size(); ++i) {
        compose_line(lines[i]);
        painter.paint_row(out, 0, want.data());
        painter.line_feed_at_bottom(out);
        note_pushed(1);
    }
    for (int y = 0; y < painter.rows(); ++y) {
        const std::size_t i = lines.size() - shown + static_cast<std::size_t>(y);
        if (i < lines.size()) {
            compose_line(lines[i]);
        } else {
            want.assign(static_cast<std::size_t>(width), Want{' ', kDefaultAttribute, false});
        }
        painter.paint_row(out, y, want.data());
    }
    // A row of which only the first lines went is not counted as sent.
    if (shown < lines.size()) pushed_ = std::max(pushed_, lines[lines.size() - shown].number);
    in_order_ = false;
    return static_cast<int>(shown);
}

}  // namespace platform
