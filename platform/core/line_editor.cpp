// The line editor: the editing keys of a console's line input, the history of entered
// lines, and an echo that redraws what changed and keeps the buffer's cursor on the line.
#include "core/line_editor.h"

#include <algorithm>

#include "platform/key_codes.h"

namespace platform {

namespace {

using namespace keycode;

// Control keys that edit, by their codes.
constexpr int kCtrlA = 1, kCtrlD = 4, kCtrlE = 5, kCtrlK = 11, kCtrlU = 21, kCtrlW = 23;

constexpr std::uint8_t kBell = 7, kLineFeed = 10;
constexpr int kTabWidth = 8;
constexpr int kBlockCursor = 100;  // the cursor size of a solid block

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Cells a character takes when it starts in column `col` of a row `cols` wide: a Tab
// reaches the next multiple of 8 (never past the row's end), every other code one.
long cell_width(std::uint8_t code, long col, int cols) {
    if (code != kTab) return 1;
    return std::min<long>((col / kTabWidth + 1) * kTabWidth, cols) - col;
}

}  // namespace

void LineHistory::add(const std::string &line) {
    if (line.empty() || (!lines_.empty() && lines_.back() == line)) return;
    lines_.push_back(line);
    if (lines_.size() > kKept) lines_.pop_front();
}

LineEditor::LineEditor(ScreenBuffer *echo, LineHistory *history, std::size_t longest)
    : echo_(echo),
      history_(history),
      longest_(longest),
      recalled_(history ? history->size() : 0),
      offsets_(1, 0) {
    if (!echo_) return;
    // A prompt that filled its row leaves a pending wrap: the line starts on the next row.
    if (echo_->wrap_pending()) echo_->put(kLineFeed);
    origin_col_ = echo_->cursor_x();
    origin_row_ = echo_->cursor_y();
    lowest_origin_ = origin_row_;
    offsets_[0] = origin_col_;
    drawn_end_ = origin_col_;
    shape_size_ = echo_->cursor_size();
    shape_visible_ = echo_->cursor_visible();
}

LineEditor::~LineEditor() { finish(); }

void LineEditor::finish() {
    if (done_) return;
    done_ = true;
    if (echo_) echo_->set_cursor_shape(shape_size_, shape_visible_);
}

int LineEditor::cursor_col() const {
    return echo_ ? static_cast<int>(offsets_[pos_] % echo_->cols()) : 0;
}

int LineEditor::cursor_row() const {
    return echo_ ? origin_row_ + static_cast<int>(offsets_[pos_] / echo_->cols()) : 0;
}

LineEditor::Result LineEditor::key(const Key &k) {
    if (done_) return kEditing;
    switch (k.kind) {
    case Key::kText: return insert(k.code);
    case Key::kTwoCode:
        // Only the keys with prefix 224 edit; what a paste holds is text, never editing.
        if (k.pasted || k.code != kExtendedPrefix) return kEditing;
        return two_code_key(k.second);
    case Key::kControl:
        if (k.code == kEnter) return enter();  // a line end inside a paste ends the line too
        if (k.pasted) return kEditing;
        return control_key(k.code);
    }
    return kEditing;
}

LineEditor::Result LineEditor::control_key(int code) {
    switch (code) {
    case kBackspace:
        if (pos_ > 0) erase(pos_ - 1, pos_);
        break;
    case kEscape:
    case kCtrlU: erase(0, line_.size()); break;
    case kCtrlK: erase(pos_, line_.size()); break;
    case kCtrlW: {
        std::size_t start = pos_;
        while (start > 0 && is_blank(line_[start - 1])) --start;
        while (start > 0 && !is_blank(line_[start - 1])) --start;
        erase(start, pos_);
        break;
    }
    case kCtrlA: move_to(0); break;
    case kCtrlE: move_to(line_.size()); break;
    case kCtrlD:
        if (line_.empty()) {
            finish();
            return kEnded;
        }
        if (pos_ < line_.size()) erase(pos_, pos_ + 1);
        break;
    default: break;  // other control keys are not part of a line
    }
    return kEditing;
}

LineEditor::Result LineEditor::two_code_key(int second) {
    switch (second) {
    case kLeft:
        if (pos_ > 0) move_to(pos_ - 1);
        break;
    case kRight:
        if (pos_ < line_.size()) move_to(pos_ + 1);
        break;
    case kHome: move_to(0); break;
    case kEnd: move_to(line_.size()); break;
    case kDelete:
        if (pos_ < line_.size()) erase(pos_, pos_ + 1);
        break;
    case kInsert:
        overwrite_ = !overwrite_;
        refresh(line_.size());
        break;
    case kUp: recall(true); break;
    case kDown: recall(false); break;
    default: break;  // function keys, Page Up and Down do not edit
    }
    return kEditing;
}

LineEditor::Result LineEditor::insert(std::uint8_t code) {
    if (code == 0) return kEditing;  // no key types it, and it would end the C string
    if (overwrite_ && pos_ < line_.size()) {
        line_[pos_] = static_cast<char>(code);
    } else if (line_.size() >= longest_) {
        ring_at_limit();
        return kEditing;
    } else {
        line_.insert(pos_, 1, static_cast<char>(code));
    }
    ++pos_;
    refresh(pos_ - 1);
    return kEditing;
}

LineEditor::Result LineEditor::enter() {
    move_to(line_.size());
    // The cursor goes to the start of the row below the line; a line that ended at a row's
    // end has it there already.
    if (echo_ && (echo_->cursor_x() != 0 || line_.empty())) echo_->put(kLineFeed);
    if (history_) history_->add(line_);
    finish();
    return kEntered;
}

void LineEditor::erase(std::size_t from, std::size_t to) {
    if (from >= to) return;
    line_.erase(from, to - from);
    if (pos_ > from) pos_ = pos_ >= to ? pos_ - (to - from) : from;
    if (line_.size() < longest_) rang_ = false;
    refresh(from);
}

void LineEditor::replace_line(const std::string &text) {
    line_.assign(text, 0, std::min(text.size(), longest_));
    pos_ = line_.size();
    if (line_.size() < longest_) rang_ = false;
    refresh(0);
}

void LineEditor::move_to(std::size_t pos) {
    pos_ = pos;
    refresh(line_.size());
}

// Up shows the next older line (the oldest stays); Down the next newer one, and past the
// newest the line that was being typed.
void LineEditor::recall(bool older) {
    if (!history_) return;
    const std::size_t newest_end = history_->size();
    if (older) {
        if (recalled_ == 0) return;
        if (recalled_ == newest_end) draft_ = line_;
        --recalled_;
        replace_line(history_->at(recalled_));
    } else {
        if (recalled_ >= newest_end) return;
        ++recalled_;
        replace_line(recalled_ == newest_end ? draft_ : history_->at(recalled_));
    }
}

void LineEditor::ring_at_limit() {
    if (rang_) return;
    rang_ = true;
    if (echo_) echo_->put(kBell);
}

// Brings the echo up to date after a change at character `from` (line_.size() or more:
// only the cursor moved).
void LineEditor::refresh(std::size_t from) {
    if (!echo_) return;
    from = std::min(from, line_.size());
    lay_out(from);
    if (keep_cursor_in_view()) from = 0;
    draw(from);
    echo_->set_cursor(cursor_col(), cursor_row());
    show_cursor_shape();
}

// The offsets of the characters from `from` on; those before it have not moved.
void LineEditor::lay_out(std::size_t from) {
    const int cols = echo_->cols();
    offsets_.resize(line_.size() + 1);
    long at = offsets_[from];
    for (std::size_t i = from; i < line_.size(); ++i) {
        offsets_[i] = at;
        at += cell_width(static_cast<std::uint8_t>(line_[i]), at % cols, cols);
    }
    offsets_[line_.size()] = at;
}

// Scrolls so that the cursor's row is in the buffer; true when it scrolled.
bool LineEditor::keep_cursor_in_view() {
    const int row = cursor_row();
    if (row >= echo_->rows()) {
        scroll_up(row - echo_->rows() + 1);
        return true;
    }
    if (row < 0) {
        scroll_down(-row);
        return true;
    }
    return false;
}

// As output scrolls: line feeds on the last row, so the rows reach the terminal's
// scrollback. Rows that went there once already (the line was scrolled back down to them)
// leave as a block move instead, so the scrollback holds each row once.
void LineEditor::scroll_up(int rows) {
    const int cols = echo_->cols();
    const int again = std::min(rows, origin_row_ - lowest_origin_);
    if (again > 0)
        echo_->scroll(Rect{0, 0, cols - 1, echo_->rows() - 1}, nullptr, 0, -again, Cell{});
    for (int i = again; i < rows; ++i) {
        echo_->set_cursor(0, echo_->rows() - 1);
        echo_->put(kLineFeed);
    }
    origin_row_ -= rows;
    lowest_origin_ = std::min(lowest_origin_, origin_row_);
}

// Back to a part of the line that scrolled off: the buffer moves down as a block.
void LineEditor::scroll_down(int rows) {
    const int cols = echo_->cols();
    echo_->scroll(Rect{0, 0, cols - 1, echo_->rows() - 1}, nullptr, 0, rows, Cell{});
    origin_row_ += rows;
}

// Draws the characters from `from` to the end and blanks what the line no longer covers;
// cells outside the buffer are skipped.
void LineEditor::draw(std::size_t from) {
    const int cols = echo_->cols();
    const long first_shown = -static_cast<long>(origin_row_) * cols;
    const long past_shown = static_cast<long>(echo_->rows() - origin_row_) * cols;
    for (std::size_t i = from; i < line_.size(); ++i) {
        if (offsets_[i] >= past_shown) break;
        if (offsets_[i + 1] <= first_shown) continue;
        const auto code = static_cast<std::uint8_t>(line_[i]);
        // A Tab shows as the console shows it: blanks up to the next tab stop.
        const std::uint8_t glyph = code == kTab ? ' ' : code;
        for (long at = offsets_[i]; at < offsets_[i + 1]; ++at) paint(at, glyph);
    }
    const long end = offsets_[line_.size()];
    for (long at = std::max(end, first_shown); at < std::min(drawn_end_, past_shown); ++at)
        paint(at, ' ');
    drawn_end_ = end;
}

// Places a code in the cell at `offset` as it is: codes below 32 are glyphs here, not controls.
void LineEditor::paint(long offset, std::uint8_t code) {
    const int cols = echo_->cols();
    const int row = origin_row_ + static_cast<int>(offset / cols);
    if (row < 0 || row >= echo_->rows()) return;
    echo_->set_cell(static_cast<int>(offset % cols), row, Cell{code, echo_->attribute()});
}

void LineEditor::show_cursor_shape() {
    echo_->set_cursor_shape(overwrite_ ? kBlockCursor : shape_size_, shape_visible_);
}

bool edit_line(LineKeys &keys, ScreenBuffer *echo, LineHistory *history, std::string &line,
               std::size_t longest) {
    LineEditor editor(echo, history, longest);
    Key key;
    LineEditor::Result result = LineEditor::kEditing;
    while (result == LineEditor::kEditing && keys.next(key)) {
        result = editor.key(key);
        if (echo) keys.echoed();
    }
    editor.finish();
    line = editor.line();
    if (result == LineEditor::kEntered) {
        line += '\n';
        return true;
    }
    if (result == LineEditor::kEnded) line.clear();
    return !line.empty();
}

}  // namespace platform
