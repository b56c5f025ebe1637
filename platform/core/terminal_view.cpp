// The terminal view: each frame composes the wanted rows, lets the painter diff and emit
// them, and the scrollback feed send what left the buffer; the hand-back goes through the
// same painter.
#include "core/terminal_view.h"

#include <algorithm>

#include "core/escape_codes.h"
#include "core/prompt_row.h"

namespace platform {

namespace {

constexpr std::uint8_t kBlank = ' ';

// A solid console cursor (more than half the cell) shows as a block.
bool is_block(int cursor_size) { return cursor_size > 50; }

}  // namespace

TerminalView::TerminalView(const ScreenBuffer &model, int term_cols, int term_rows, ViewStyle style)
    : glyphs_(std::make_unique<GlyphTable>(make_glyph_table(style))),
      style_(style),
      painter_(term_cols, term_rows, *glyphs_, style.colour) {
    watch_.attach(model);
    compose_ = [this](const Cell *cells, const std::uint8_t *unwritten, int from, int count,
                      std::vector<Want> &want) { compose(cells, unwritten, from, count, want); };
}

void TerminalView::enter(std::string &out) { out += esc::kAutowrapOff; }

void TerminalView::start_over_screen(int col, int row) {
    watch_.start_over();
    painter_.start_over(col, row);
    repaint_ = false;
    fresh_ = true;
    feed_.start_over(viewport_.top());
}

void TerminalView::repaint() {
    repaint_ = true;
    painter_.forget();
    feed_.lose_order();
}

void TerminalView::resize(int term_cols, int term_rows) {
    painter_.resize(term_cols, term_rows);
    viewport_.resized();
    repaint_ = true;
    feed_.resized();
    notice_row_ = -1;
}

void TerminalView::taken_back() {
    final_row_ = -1;
    painter_.taken_back();
    repaint();
}

// The cells [from, from + count) of a buffer row as a terminal row should show them;
// columns past them are blank. A cell the program never wrote keeps what the terminal
// shows, except in a repaint, which does not know it and shows it blank.
void TerminalView::compose(const Cell *cells, const std::uint8_t *unwritten, int from, int count,
                           std::vector<Want> &want) const {
    const int cols = painter_.cols();
    want.resize(static_cast<std::size_t>(cols));
    Want *w = want.data();
    const Cell *c = cells + from;
    const GlyphTable &g = *glyphs_;
    const int n = std::clamp(count, 0, cols);
    for (int x = 0; x < n; ++x, ++w, ++c) {
        if (unwritten && unwritten[from + x]) {
            *w = Want{kBlank, kDefaultAttribute, !repaint_};
        } else {
            *w = Want{g.canonical[c->ch], painter_.display_pen(c->attr), false};
        }
    }
    for (int x = n; x < cols; ++x, ++w) *w = Want{kBlank, kDefaultAttribute, false};
}

// The terminal's row y as the viewport shows the buffer; blank below the buffer.
void TerminalView::compose_row(const ScreenBuffer &model, int y, std::vector<Want> &want) const {
    if (y < viewport_.rows()) {
        const int row = viewport_.top() + y;
        compose(&model.at(0, row), watch_.unwritten_row(row), viewport_.left(), viewport_.cols(), want);
    } else {
        want.assign(static_cast<std::size_t>(painter_.cols()), Want{kBlank, kDefaultAttribute, false});
    }
}

void TerminalView::compose_notice(std::vector<Want> &want) const {
    const std::string text = viewport_.notice_text(term_cols(), term_rows());
    for (std::size_t i = 0; i < text.size() && i < want.size(); ++i)
        want[i] = Want{glyphs_->canonical[static_cast<std::uint8_t>(text[i])], kNoticePen, false};
}

// Where the history is to reach after this frame: the rows that left the buffer, and the
// rows above the new view when they follow them as a terminal would move them (the buffer
// scrolled, the rows hold what the terminal showed before the program, or the program
// ends); otherwise the view moves by painting in place, and they stay in the buffer until
// they scroll off. True when there is something to send.
bool TerminalView::push_upto(const ScreenBuffer &model, unsigned scrolled, bool final,
                             std::int64_t &upto) const {
    const std::int64_t base = feed_.base();
    const int top = viewport_.top();
    upto = base;
    const std::int64_t view_top = base + top;
    if (view_top > upto) {
        bool follow = final || (!repaint_ && scrolled > 0);
        if (!follow && !repaint_) {
            // The buffer's rows between what is in the history and the new view.
            const int first = static_cast<int>(std::min(std::max(feed_.pushed(), base), view_top) - base);
            follow = true;
            for (int y = first; y < top && follow; ++y)
                for (int x = 0; x < model.cols() && follow; ++x) follow = watch_.never_written(x, y);
        }
        if (follow) upto = view_top;
    }
    return feed_.pushed() < upto;
}

void TerminalView::frame(const ScreenBuffer &model, std::string &out, long now_ms) {
    paint(model, out, now_ms, false);
}

void TerminalView::final_frame(const ScreenBuffer &model, std::string &out) {
    paint(model, out, 0, true);
}

void TerminalView::paint(const ScreenBuffer &model, std::string &out, long now_ms, bool final) {
    const Plan plan = plan_frame(model, now_ms, final);
    std::string body;
    painter_.begin_frame();
    if (plan.wrapped_end >= 0) {
        wrap_out(model, body, plan.wrapped_end);
    } else {
        diff(model, plan, body);
    }
    emit(model, body, out);
}

// Compose: where the view stands, what leaves for the history, whether the notice shows.
TerminalView::Plan TerminalView::plan_frame(const ScreenBuffer &model, long now_ms, bool final) {
    Plan plan;
    plan.scrolled = feed_.catch_up(model);
    const int end = final ? output_end(model) : -1;
    plan.moved = viewport_.follow(model, term_cols(), term_rows(), end);
    final_row_ = -1;
    if (final) {
        viewport_.hide_notice();
        if (cut_at_edge(model, end)) plan.wrapped_end = end;
        plan.pushing = push_upto(model, plan.scrolled, final, plan.upto);
        return plan;
    }
    plan.pushing = push_upto(model, plan.scrolled, final, plan.upto);
    // The rows this frame sends to the history are not out of view.
    const int in_history =
        plan.pushing ? static_cast<int>(std::clamp<std::int64_t>(plan.upto - feed_.base(), 0, model.rows()))
                     : feed_.rows_in_history(model.rows());
    if (viewport_.update_notice(model, in_history, now_ms,
                                [this](int x, int y) { return watch_.never_written(x, y); }))
        plan.notice_row = viewport_.notice_row(term_rows());
    return plan;
}

// Diff: the rows that left go to the history, then every row after a move of the picture,
// else the rows that changed since the last frame and the notice's rows.
void TerminalView::diff(const ScreenBuffer &model, const Plan &plan, std::string &body) {
    if (plan.pushing)
        feed_.push(model, watch_, painter_, body, plan.upto, viewport_.rows(), viewport_.left(), compose_);
    const bool all = repaint_ || fresh_ || plan.moved || plan.scrolled > 0 || plan.pushing;
    const int top = viewport_.top();
    for (int y = 0; y < term_rows(); ++y) {
        const bool changed = y < viewport_.rows() && model.row_stamp(top + y) > changes_seen_;
        if (!all && !changed && y != plan.notice_row && y != notice_row_) continue;
        compose_row(model, y, want_);
        if (y == plan.notice_row) compose_notice(want_);
        painter_.paint_row(body, y, want_.data());
    }
    notice_row_ = plan.notice_row;
    feed_.shown_from(top);
}

// The last frame in a window narrower than the output: the output leaves wrapped at the
// window's edge, as the history got the rows before it, its last lines on the screen, so
// no cell of it is cut off.
void TerminalView::wrap_out(const ScreenBuffer &model, std::string &body, int end) {
    if (feed_.pushed() < feed_.base())
        feed_.push(model, watch_, painter_, body, feed_.base(), viewport_.rows(), viewport_.left(), compose_);
    final_row_ = feed_.wrap_out(model, watch_, painter_, body, end, compose_);
    notice_row_ = -1;
}

// Emit: the body, then the cursor where the buffer has it (when in view and the picture
// shows the buffer as it stands), the bell, the cursor's visibility and shape.
void TerminalView::emit(const ScreenBuffer &model, const std::string &body, std::string &out) {
    repaint_ = false;
    fresh_ = false;
    changes_seen_ = model.change_count();
    const int cy = model.cursor_y() - viewport_.top();
    const int cx = std::min(model.cursor_x(), model.cols() - 1) - viewport_.left();
    const bool in_view = final_row_ < 0 && cy >= 0 && cy < viewport_.rows() && cx >= 0 && cx < viewport_.cols();
    const bool bell = model.bell_count() != bells_seen_;  // however many rang since the last frame
    bells_seen_ = model.bell_count();
    painter_.emit(out, body, in_view ? cx : -1, in_view ? cy : -1, bell, model.cursor_visible(),
                  is_block(model.cursor_size()));
    painter_cursor_row_ = painter_.cursor_row();
}

// True when a row of the output not yet in the history is wider than the window.
bool TerminalView::cut_at_edge(const ScreenBuffer &model, int end) const {
    if (term_cols() >= model.cols()) return false;
    for (int y = feed_.rows_in_history(model.rows()); y < end; ++y)
        if (wrapped_lines(&model.at(0, y), model.cols(), term_cols()) > 1) return true;
    return false;
}


int TerminalView::output_end(const ScreenBuffer &model) const {
    return row_below_output(model, [this](int x, int y) { return watch_.never_written(x, y); });
}

int TerminalView::hand_back_row(const ScreenBuffer &model) const {
    if (final_row_ >= 0) return final_row_;
    return std::max(output_end(model) - viewport_.top(), 0);
}

void TerminalView::hand_back(const ScreenBuffer &model, std::string &out) {
    const int row = hand_back_row(model);
    if (row >= term_rows()) feed_.top_row_pushed();
    painter_.hand_back(out, row, -1, nullptr);
    painter_cursor_row_ = painter_.cursor_row();
}

void TerminalView::emergency_hand_back(const ScreenBuffer &model, std::string &out) const {
    const int row = hand_back_row(model);
    emergency_line_feed_ = row >= term_rows();
    if (notice_row_ < 0) {
        painter_.emergency_hand_back(out, row, -1, nullptr);
        return;
    }
    // The program's cells under the notice come back.
    std::vector<Want> restore;
    compose_row(model, notice_row_, restore);
    for (Want &w : restore) w.keep = false;
    painter_.emergency_hand_back(out, row, notice_row_, restore.data());
}

}  // namespace platform
