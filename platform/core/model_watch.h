// What the view learns from the screen buffer as it changes: which cells the program has
// written over the terminal's own text, and the rows that scrolled off the buffer, kept so a
// frame can send every one of them to the terminal's history.
#ifndef PLATFORM_MODEL_WATCH_H
#define PLATFORM_MODEL_WATCH_H

#include <cstdint>
#include <vector>

#include "core/screen_buffer.h"

namespace platform {

class ModelWatch : public ScreenWatcher {
public:
    // How many of the last rows that scrolled off are kept (a power of two, so the numbering
    // survives the scroll count's wrap-around).
    static constexpr unsigned kRowsKept = 8192;

    ModelWatch() = default;
    ModelWatch(const ModelWatch &) = delete;
    ModelWatch &operator=(const ModelWatch &) = delete;
    ~ModelWatch() { detach(); }

    // Watches `model` from now on (a no-op when already watching it). The buffer must
    // outlive the watch or be detached from it first.
    void attach(const ScreenBuffer &model);
    void detach();

    // The terminal shows its own text in every cell: a cell keeps it until the program
    // writes there.
    void start_over();
    // True for a cell of the buffer's row y that shows the terminal's own text.
    bool never_written(int x, int y) const {
        return unwritten_left_ > 0 && unwritten_[index(x, y)] != 0;
    }
    // The row's cells that show the terminal's own text (non-zero), or null when none does.
    const std::uint8_t *unwritten_row(int y) const {
        return unwritten_left_ > 0 ? &unwritten_[index(0, y)] : nullptr;
    }

    // The row that left the buffer with scroll number `number` (numbered as the buffer's
    // scroll_count() counts, the first one 0) as it left; null when not kept. Its cells that
    // showed the terminal's own text are non-zero in left_unwritten (null: none did).
    const Cell *left_row(unsigned number) const;
    const std::uint8_t *left_unwritten(unsigned number) const;

    void cells_written(int y, int from, int to) override;
    void row_scrolled_off(const Cell *cells) override;

private:
    std::size_t index(int x, int y) const {
        int row = y + origin_;
        if (row >= rows_) row -= rows_;
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(x);
    }
    bool kept(unsigned number) const;

    const ScreenBuffer *model_ = nullptr;
    int cols_ = 0, rows_ = 0;
    // The unwritten cells, rows round a ring from origin_ (moved by scrolls); empty once
    // every cell was written.
    std::vector<std::uint8_t> unwritten_;
    std::size_t unwritten_left_ = 0;
    int origin_ = 0;
    // Rows that left, the row of scroll number n at slot n % kRowsKept; the masks only
    // while the terminal's own text may leave with them.
    unsigned scrolls_ = 0;
    unsigned kept_ = 0;
    std::vector<Cell> left_;
    std::vector<std::uint8_t> left_unwritten_;
    std::vector<bool> left_has_unwritten_;
};

}  // namespace platform

#endif
