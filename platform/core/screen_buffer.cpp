// The screen buffer model: processed output, fills, scrolls and the cursor rules.
#include "core/screen_buffer.h"

#include <algorithm>

namespace platform {

namespace {
constexpr std::uint8_t kBel = 7, kBs = 8, kTab = 9, kLf = 10, kCr = 13;
// Tab stops fall every 8 columns.
constexpr int kTabWidth = 8;
}  // namespace

// Both sizes are at least 1. Cells start blank in kDefaultAttribute, and every row stamp starts at
// 0.
ScreenBuffer::ScreenBuffer(int cols, int rows)
    : cols_(std::max(cols, 1)),
      rows_(std::max(rows, 1)),
      cells_(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_)),
      stamps_(static_cast<std::size_t>(rows_), 0) {}

void ScreenBuffer::set_cursor_shape(int size, bool visible) {
    cursor_size_ = size;
    cursor_visible_ = visible;
}

bool ScreenBuffer::set_cursor(int x, int y) {
    if (x < 0 || y < 0 || x >= cols_ || y >= rows_) return false;
    cx_ = x;
    cy_ = y;
    wrap_pending_ = false;
    return true;
}

void ScreenBuffer::scroll_up_one() {
    Cell *top = &cell(0, 0);
    // Watchers are told before the row is blanked, so they see its old contents.
    for (ScreenWatcher *w : watchers_.list) w->row_scrolled_off(top);
    // The old top row becomes the new, blank, bottom row.
    std::fill(top, top + cols_, Cell{});
    origin_ = origin_ + 1 < rows_ ? origin_ + 1 : 0;
    // Only the new bottom row gets a new stamp. The rows that moved up keep theirs, as the header
    // promises.
    stamp_row(rows_ - 1);
    ++scroll_count_;
}

void ScreenBuffer::unwatch(ScreenWatcher *w) const {
    std::vector<ScreenWatcher *> &list = watchers_.list;
    // Every registration of w is removed, duplicates included.
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

void ScreenBuffer::line_feed() {
    wrap_pending_ = false;
    cx_ = 0;
    if (cy_ + 1 < rows_) {
        ++cy_;
    } else {
        scroll_up_one();
    }
}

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
        // With a wrap pending, backspace only cancels the wrap, and the cursor stays in the last
        // column.
        if (wrap_pending_) {
            wrap_pending_ = false;
        } else if (cx_ > 0) {
            --cx_;
        }
        return;
    case kTab:
        // Moves to the next multiple of 8, clamped to the last column. With 80 columns, x 3 goes
        // to 8 and x 78 goes to 79. While a wrap is pending, a tab does nothing.
        if (!wrap_pending_) cx_ = std::min((cx_ / kTabWidth + 1) * kTabWidth, cols_ - 1);
        return;
    case kBel:
        ++bell_count_;
        return;
    default:
        break;
    }
    // The deferred wrap happens only when a printable code arrives, so the cursor may rest in the
    // last column.
    if (wrap_pending_) line_feed();
    written(cy_, cx_, cx_ + 1);
    Cell &c = cell(cx_, cy_);
    c.ch = code;
    c.attr = attr_;
    // On the last column the cursor stays put and the next printable code wraps first.
    if (cx_ + 1 < cols_) {
        ++cx_;
    } else {
        wrap_pending_ = true;
    }
}

namespace {
// These five codes are the only controls. Any other code below 32 is stored as a glyph.
constexpr std::uint32_t kControlCodes =
    (1u << kLf) | (1u << kCr) | (1u << kBs) | (1u << kTab) | (1u << kBel);

bool is_control(std::uint8_t code) { return code < 32 && ((kControlCodes >> code) & 1u) != 0; }
}  // namespace

void ScreenBuffer::write(const char *data, std::size_t len) {
    std::size_t i = 0;
    while (i < len) {
        // A run of printable codes that fits on the cursor's row goes in at once.
        // The run is copied through locals: a cell's byte store could alias the members.
        if (!wrap_pending_ && cx_ + 1 < cols_) {
            Cell *row = &cell(0, cy_);
            const int from = cx_, last = cols_ - 1;
            const std::uint16_t attr = attr_;
            int x = from;
            while (i < len && x < last) {
                const auto code = static_cast<std::uint8_t>(data[i]);
                if (is_control(code)) break;
                row[x++] = Cell{code, attr};
                ++i;
            }
            cx_ = x;
            if (x > from) written(cy_, from, x);
        }
        // This handles whatever ended the run: a control, the last column, or a pending wrap.
        if (i < len) put(static_cast<std::uint8_t>(data[i++]));
    }
}

template <typename Change>
std::size_t ScreenBuffer::fill(std::size_t length, int x, int y, Change change) {
    if (x < 0 || y < 0 || x >= cols_ || y >= rows_) return 0;
    std::size_t left = length;
    for (; y < rows_ && left > 0; ++y, x = 0) {
        // With 80 columns, a fill of 25 cells from x 70 changes 10 cells on that row and 15 from
        // column 0 of the next.
        const std::size_t n = std::min(left, static_cast<std::size_t>(cols_ - x));
        written(y, x, x + static_cast<int>(n));
        Cell *row = &cell(x, y);
        for (std::size_t i = 0; i < n; ++i) change(row[i]);
        left -= n;
    }
    // This is less than length when the buffer's last row was reached.
    return length - left;
}

std::size_t ScreenBuffer::fill_attribute(std::uint16_t attr, std::size_t length, int x, int y) {
    return fill(length, x, y, [attr](Cell &c) { c.attr = attr; });
}

std::size_t ScreenBuffer::fill_character(std::uint8_t ch, std::size_t length, int x, int y) {
    return fill(length, x, y, [ch](Cell &c) { c.ch = ch; });
}

Rect ScreenBuffer::clip(Rect r) const {
    return Rect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, cols_ - 1),
                std::min(r.bottom, rows_ - 1)};
}

bool ScreenBuffer::scroll(Rect src, const Rect *clip_rect, int dx, int dy, Cell fill) {
    Rect limit = clip(clip_rect ? *clip_rect : Rect{0, 0, cols_ - 1, rows_ - 1});
    Rect s = clip(src);
    if (s.empty()) return false;
    // Where the clipped source lands: shifted by the same offset as the requested one.
    dx += s.left - src.left;
    dy += s.top - src.top;
    // The source is copied out first because source and destination may overlap.
    std::vector<Cell> block;
    block.reserve(static_cast<std::size_t>(s.width()) * static_cast<std::size_t>(s.height()));
    for (int y = s.top; y <= s.bottom; ++y)
        for (int x = s.left; x <= s.right; ++x) block.push_back(cell(x, y));
    // Only the part of the source that lies inside the clip is blanked.
    Rect filled{std::max(s.left, limit.left), std::max(s.top, limit.top),
                std::min(s.right, limit.right), std::min(s.bottom, limit.bottom)};
    for (int y = filled.top; y <= filled.bottom; ++y) {
        written(y, filled.left, filled.right + 1);
        for (int x = filled.left; x <= filled.right; ++x) cell(x, y) = fill;
    }
    for (int y = 0; y < s.height(); ++y) {
        const int ty = dy + y;
        // The destination span is clipped once per row, and watchers hear of it as one range.
        const int tx_from = std::max(dx, limit.left), tx_to = std::min(dx + s.width() - 1, limit.right);
        if (ty >= limit.top && ty <= limit.bottom && tx_from <= tx_to) written(ty, tx_from, tx_to + 1);
        for (int x = 0; x < s.width(); ++x) {
            int tx = dx + x;
            if (tx < limit.left || tx > limit.right || ty < limit.top || ty > limit.bottom) continue;
            // A moved cell counts as written: what the terminal showed at its old place
            // does not move with it.
            cell(tx, ty) = block[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width()) +
                                 static_cast<std::size_t>(x)];
        }
    }
    return true;
}

}  // namespace platform
