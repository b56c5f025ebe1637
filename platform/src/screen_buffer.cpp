// The screen buffer model: processed output, fills, scrolls and the cursor rules.
#include "platform/screen_buffer.h"

#include <algorithm>

namespace platform {

namespace {
// The five codes that put acts on; any other code, a control value included, is stored in a cell
// as a glyph.
constexpr std::uint8_t kBel = 7, kBs = 8, kTab = 9, kLf = 10, kCr = 13;
constexpr int kTabWidth = 8;
}  // namespace

// A size below 1 becomes 1, so cols_ - 1 and rows_ - 1 are always valid indices for the clamps and
// fills below.
ScreenBuffer::ScreenBuffer(int cols, int rows)
    : cols_(std::max(cols, 1)),
      rows_(std::max(rows, 1)),
      cells_(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_)) {}

void ScreenBuffer::set_cursor_shape(int size, bool visible) {
    cursor_size_ = size;
    cursor_visible_ = visible;
}

// A position outside the buffer is refused and leaves the cursor as it was; an accepted one also
// cancels a pending wrap.
bool ScreenBuffer::set_cursor(int x, int y) {
    if (x < 0 || y < 0 || x >= cols_ || y >= rows_) return false;
    cx_ = x;
    cy_ = y;
    wrap_pending_ = false;
    return true;
}

// The top row leaving the screen goes into a ring of kScrolledRowsKept rows: scroll number c lands
// in slot c % kScrolledRowsKept, overwriting the row that many scrolls older. The ring only grows
// as slots are first used.
void ScreenBuffer::scroll_up_one() {
    const std::size_t width = static_cast<std::size_t>(cols_);
    const std::size_t slot = (scroll_count_ % kScrolledRowsKept) * width;
    if (slot >= scrolled_.size()) scrolled_.resize(slot + width);
    std::copy(cells_.begin(), cells_.begin() + cols_, scrolled_.begin() + static_cast<std::ptrdiff_t>(slot));
    std::copy(cells_.begin() + cols_, cells_.end(), cells_.begin());
    std::fill(cells_.end() - cols_, cells_.end(), Cell{});
    ++scroll_count_;
    scrolled_kept_ = std::min(scrolled_kept_ + 1, kScrolledRowsKept);
}

const Cell *ScreenBuffer::scrolled_row(unsigned number) const {
    // The unsigned subtraction makes a number above scroll_count_ wrap to a huge age, so it also
    // gets null. After 5 scrolls, number 4 has age 1 and number 5 has age 0.
    const unsigned age = scroll_count_ - number;  // 1 for the row that left last
    if (age == 0 || age > scrolled_kept_) return nullptr;
    return scrolled_.data() + (number % kScrolledRowsKept) * static_cast<std::size_t>(cols_);
}

void ScreenBuffer::line_feed() {
    wrap_pending_ = false;
    cx_ = 0;
    // On the bottom row the content moves up instead of the cursor.
    if (cy_ + 1 < rows_) {
        ++cy_;
    } else {
        scroll_up_one();
    }
}

// Writing the last column leaves the cursor there with a wrap pending; the next printable code
// first feeds a line. With 80 columns, a code at x 79 stays at 79, and the next lands at x 0 of
// the row below. Backspace only cancels a pending wrap, and a tab from x 3 goes to 8, clamped to
// the last column.
void ScreenBuffer::put(std::uint8_t code) {
    switch (code) {
    case kLf:
        line_feed();
        return;
    case kCr:
        cx_ = 0;
        wrap_pending_ = false;
        return;
    case kBs:
        if (wrap_pending_) {
            wrap_pending_ = false;
        } else if (cx_ > 0) {
            --cx_;
        }
        return;
    case kTab:
        if (!wrap_pending_) cx_ = std::min((cx_ / kTabWidth + 1) * kTabWidth, cols_ - 1);
        return;
    case kBel:
        ++bell_count_;
        return;
    default:
        break;
    }
    if (wrap_pending_) line_feed();
    Cell &c = at(cx_, cy_);
    c.ch = code;
    c.attr = attr_;
    c.touched = true;
    if (cx_ + 1 < cols_) {
        ++cx_;
    } else {
        wrap_pending_ = true;
    }
}

void ScreenBuffer::write(const char *data, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i) put(static_cast<std::uint8_t>(data[i]));
}

// The fill runs in row order onto the following rows and stops at the buffer's end: in 80x25,
// length 20 from (70,24) fills 10 cells and returns 10.
std::size_t ScreenBuffer::fill_attribute(std::uint16_t attr, std::size_t length, int x, int y) {
    if (x < 0 || y < 0 || x >= cols_ || y >= rows_) return 0;
    std::size_t start = index(x, y);
    std::size_t n = std::min(length, cells_.size() - start);
    for (std::size_t i = 0; i < n; ++i) {
        cells_[start + i].attr = attr;
        cells_[start + i].touched = true;
    }
    return n;
}

std::size_t ScreenBuffer::fill_character(std::uint8_t ch, std::size_t length, int x, int y) {
    if (x < 0 || y < 0 || x >= cols_ || y >= rows_) return 0;
    std::size_t start = index(x, y);
    std::size_t n = std::min(length, cells_.size() - start);
    for (std::size_t i = 0; i < n; ++i) {
        cells_[start + i].ch = ch;
        cells_[start + i].touched = true;
    }
    return n;
}

Rect ScreenBuffer::clip(Rect r) const {
    return Rect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, cols_ - 1),
                std::min(r.bottom, rows_ - 1)};
}

// The source is copied out before anything is written, so an overlapping move reads no cell it has
// already overwritten. Its area inside the limit is then filled, and the copy is drawn only where
// it lands inside the limit.
bool ScreenBuffer::scroll(Rect src, const Rect *clip_rect, int dx, int dy, Cell fill) {
    Rect limit = clip(clip_rect ? *clip_rect : Rect{0, 0, cols_ - 1, rows_ - 1});
    Rect s = clip(src);
    if (s.empty()) return false;
    fill.touched = true;
    // Where the clipped source lands: shifted by the same offset as the requested one.
    dx += s.left - src.left;
    dy += s.top - src.top;
    std::vector<Cell> block;
    block.reserve(static_cast<std::size_t>(s.width()) * static_cast<std::size_t>(s.height()));
    for (int y = s.top; y <= s.bottom; ++y)
        for (int x = s.left; x <= s.right; ++x) block.push_back(at(x, y));
    Rect filled{std::max(s.left, limit.left), std::max(s.top, limit.top),
                std::min(s.right, limit.right), std::min(s.bottom, limit.bottom)};
    for (int y = filled.top; y <= filled.bottom; ++y)
        for (int x = filled.left; x <= filled.right; ++x) at(x, y) = fill;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            int tx = dx + x, ty = dy + y;
            if (tx < limit.left || tx > limit.right || ty < limit.top || ty > limit.bottom) continue;
            Cell &c = at(tx, ty);
            c = block[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width()) +
                      static_cast<std::size_t>(x)];
            // A moved cell shows the model's content: what the terminal showed at its old
            // place does not move with it.
            c.touched = true;
        }
    }
    return true;
}

void ScreenBuffer::mark_all_untouched() {
    for (Cell &c : cells_) c.touched = false;
}

void ScreenBuffer::resize(int cols, int rows) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    // An unchanged size keeps everything, the scroll history included.
    if (cols == cols_ && rows == rows_) return;
    std::vector<Cell> next(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    // Only the top-left corner both sizes share is kept; new cells start empty.
    for (int y = 0; y < std::min(rows, rows_); ++y)
        for (int x = 0; x < std::min(cols, cols_); ++x)
            next[static_cast<std::size_t>(y) * static_cast<std::size_t>(cols) +
                 static_cast<std::size_t>(x)] = at(x, y);
    cells_.swap(next);
    // Rows kept at the old width would not line up with the new one.
    scrolled_.clear();
    scrolled_kept_ = 0;
    cols_ = cols;
    rows_ = rows;
    cx_ = std::min(cx_, cols_ - 1);
    cy_ = std::min(cy_, rows_ - 1);
    wrap_pending_ = false;
}

}  // namespace platform
