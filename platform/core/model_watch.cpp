// The view's watch on the screen buffer: the cells still showing the terminal's own text,
// and a ring of the rows that scrolled off.
#include "core/model_watch.h"

#include <algorithm>

namespace platform {

// Setting scrolls_ to the buffer's scroll_count() makes the numbers passed to left_row and
// left_unwritten match the buffer's own scroll numbering.
void ModelWatch::attach(const ScreenBuffer &model) {
    if (model_ == &model) return;
    detach();
    model_ = &model;
    cols_ = model.cols();
    rows_ = model.rows();
    scrolls_ = model.scroll_count();
    model.watch(this);
}

void ModelWatch::detach() {
    if (model_) model_->unwatch(this);
    model_ = nullptr;
}

void ModelWatch::start_over() {
    // Each cell starts as 1, so unwritten_left_ is simply the count of cells still showing the
    // terminal's text. Resetting origin_ puts the buffer's row 0 at stored row 0.
    unwritten_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), 1);
    unwritten_left_ = unwritten_.size();
    origin_ = 0;
}

void ModelWatch::cells_written(int y, int from, int to) {
    // Once every cell is written the mask is cleared and index() must not be used on it, so this
    // return also guards the access below.
    if (unwritten_left_ == 0) return;
    std::uint8_t *row = &unwritten_[index(0, y)];
    // Cells are clamped to [0, cols_). Each byte is 0 or 1, so a cell written twice is subtracted
    // only once.
    for (int x = std::max(from, 0); x < to && x < cols_; ++x) {
        unwritten_left_ -= row[x];
        row[x] = 0;
    }
    if (unwritten_left_ == 0) unwritten_.clear();
}

bool ModelWatch::kept(unsigned number) const {
    // Unsigned subtraction keeps working across the counter's wrap. With scrolls_ 5, number 4
    // gives age 1 and is kept; number 5 gives age 0, a row that has not left yet.
    const unsigned age = scrolls_ - number;  // 1 for the row that left last
    return age != 0 && age <= kept_;
}

const Cell *ModelWatch::left_row(unsigned number) const {
    if (!kept(number)) return nullptr;
    return left_.data() + (number % kRowsKept) * static_cast<std::size_t>(cols_);
}

const std::uint8_t *ModelWatch::left_unwritten(unsigned number) const {
    if (!kept(number) || !left_has_unwritten_[number % kRowsKept]) return nullptr;
    return left_unwritten_.data() + (number % kRowsKept) * static_cast<std::size_t>(cols_);
}

void ModelWatch::row_scrolled_off(const Cell *cells) {
    const std::size_t width = static_cast<std::size_t>(cols_);
    // Scroll number 8193 lands in slot 1 and overwrites the row numbered 1.
    const unsigned slot_number = scrolls_ % kRowsKept;
    const std::size_t slot = slot_number * width;
    if (slot < left_.size()) {
        std::copy(cells, cells + cols_, left_.begin() + static_cast<std::ptrdiff_t>(slot));
    } else {
        left_.insert(left_.end(), cells, cells + cols_);  // the ring still grows
        left_has_unwritten_.push_back(false);
    }
    // A mask is stored only while some cell is unwritten. Otherwise left_unwritten returns null
    // for this row.
    const bool unwritten = unwritten_left_ > 0;
    left_has_unwritten_[slot_number] = unwritten;
    if (unwritten) {
        if (left_unwritten_.size() < slot + width) left_unwritten_.resize(slot + width);
        std::uint8_t *top = &unwritten_[index(0, 0)];
        std::copy(top, top + cols_, left_unwritten_.begin() + static_cast<std::ptrdiff_t>(slot));
        // The top row's place becomes the new bottom row: blank, and written.
        for (int x = 0; x < cols_; ++x) unwritten_left_ -= top[x];
        std::fill(top, top + cols_, 0);
        // Only while the mask exists: this mirrors the buffer's ring so that index(x, y) keeps
        // naming the same buffer row.
        origin_ = origin_ + 1 < rows_ ? origin_ + 1 : 0;
        if (unwritten_left_ == 0) unwritten_.clear();
    }
    ++scrolls_;
    // Capped at kRowsKept, so kept() refuses rows whose slot has been reused.
    kept_ = std::min(kept_ + 1, kRowsKept);
}

}  // namespace platform
