// Processed output into the screen buffer from any position, mixed with cursor moves,
// fills and scrolls, in buffers of any size. Checks: the cursor stays inside the buffer, a
// printable code lands in the cell the cursor rules name, control codes move only the
// cursor (a line feed on the last row scrolls by exactly one row, and the row that leaves
// is kept as it was), writing a text at once equals putting it code by code, and the
// prompt's row stays below the output.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "check.h"
#include "core/model_watch.h"
#include "core/prompt_row.h"
#include "core/screen_buffer.h"

using platform::Cell;
using platform::Rect;
using platform::ScreenBuffer;

namespace {

void check_cursor(const ScreenBuffer &b) {
    FUZZ_CHECK(b.cursor_x() >= 0 && b.cursor_x() < b.cols() && b.cursor_y() >= 0 &&
                   b.cursor_y() < b.rows(),
               "cursor (%d,%d) in %dx%d", b.cursor_x(), b.cursor_y(), b.cols(), b.rows());
    FUZZ_CHECK(!b.wrap_pending() || b.cursor_x() == b.cols() - 1, "wrap pending at column %d",
               b.cursor_x());
}

void check_bounds(const ScreenBuffer &b) {
    check_cursor(b);
    FUZZ_CHECK(platform::row_below_output(b) >= 0 && platform::row_below_output(b) <= b.rows(),
               "row below output %d of %d", platform::row_below_output(b), b.rows());
}

std::vector<Cell> cells_of(const ScreenBuffer &b) {
    std::vector<Cell> cells;
    for (int y = 0; y < b.rows(); ++y)
        for (int x = 0; x < b.cols(); ++x) cells.push_back(b.at(x, y));
    return cells;
}

// Cells alike in code and attribute (whether the program wrote them is not compared).
bool same_cell(const Cell &a, const Cell &b) { return a.ch == b.ch && a.attr == b.attr; }

bool same_cells(const std::vector<Cell> &a, const std::vector<Cell> &b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same_cell(a[i], b[i])) return false;
    return true;
}

// One code of processed output, checked against the cursor rules. Whole-buffer comparisons
// run on small buffers only, to keep the target fast. `lowest_shown` is the lowest row the
// text wrote visible output to (it moves up with scrolls).
void put_checked(ScreenBuffer &b, const platform::ModelWatch &watch, std::uint8_t code, int &lowest_shown) {
    const int x = b.cursor_x(), y = b.cursor_y();
    const bool pending = b.wrap_pending();
    const unsigned scrolls = b.scroll_count();
    const bool small = b.cols() * b.rows() <= 400;
    std::vector<Cell> before;
    std::vector<bool> top_unwritten;
    if (small) {
        before = cells_of(b);
        for (int i = 0; i < b.cols(); ++i) top_unwritten.push_back(watch.never_written(i, 0));
    }

    b.put(code);
    check_cursor(b);
    const unsigned scrolled = b.scroll_count() - scrolls;
    FUZZ_CHECK(scrolled <= 1, "one code scrolled %u rows", scrolled);
    if (scrolled && lowest_shown >= 0) --lowest_shown;
    if (scrolled && small) {
        const Cell *left = watch.left_row(scrolls);
        const std::uint8_t *unwritten = watch.left_unwritten(scrolls);
        FUZZ_CHECK(left != nullptr, "the row that scrolled off is not kept");
        for (int i = 0; i < b.cols(); ++i)
            FUZZ_CHECK(same_cell(left[i], before[static_cast<std::size_t>(i)]) &&
                           (unwritten && unwritten[i]) == top_unwritten[static_cast<std::size_t>(i)],
                       "scrolled row cell %d", i);
    }

    if (code == '\n') {
        FUZZ_CHECK(b.cursor_x() == 0 && b.cursor_y() == (scrolled ? y : y + 1) &&
                       (scrolled == 0) == (y + 1 < b.rows()),
                   "line feed from (%d,%d) to (%d,%d)", x, y, b.cursor_x(), b.cursor_y());
    } else if (code == '\r') {
        FUZZ_CHECK(b.cursor_x() == 0 && b.cursor_y() == y, "carriage return");
    } else if (code == '\b') {
        FUZZ_CHECK(b.cursor_y() == y && (b.cursor_x() == x || b.cursor_x() == x - 1),
                   "backspace from %d to %d", x, b.cursor_x());
    } else if (code == '\t') {
        FUZZ_CHECK(b.cursor_y() == y && b.cursor_x() >= x &&
                       (b.cursor_x() % 8 == 0 || b.cursor_x() == b.cols() - 1 || pending),
                   "tab from %d to %d", x, b.cursor_x());
    } else if (code == 7) {
        FUZZ_CHECK(b.cursor_x() == x && b.cursor_y() == y, "bell moved the cursor");
    }
    const bool control = code == '\n' || code == '\r' || code == '\b' || code == '\t' || code == 7;
    if (control) {
        FUZZ_CHECK(scrolled == 0 || code == '\n', "control %d scrolled", code);
        if (small && scrolled == 0) FUZZ_CHECK(same_cells(before, cells_of(b)), "control %d wrote", code);
        return;
    }

    // A printable code: in the cursor's cell, or at the start of the next row after a
    // pending wrap (the buffer scrolls when there is none).
    int cx = x, cy = y;
    if (pending) {
        cx = 0;
        cy = scrolled ? y : y + 1;
    }
    FUZZ_CHECK(scrolled == 0 || (pending && y == b.rows() - 1), "printable code scrolled");
    const Cell &c = b.at(cx, cy);
    FUZZ_CHECK(c.ch == code && c.attr == b.attribute(), "code %d not at (%d,%d)", code, cx, cy);
    if (cx + 1 < b.cols())
        FUZZ_CHECK(b.cursor_x() == cx + 1 && b.cursor_y() == cy && !b.wrap_pending(), "advance");
    else
        FUZZ_CHECK(b.cursor_x() == cx && b.cursor_y() == cy && b.wrap_pending(), "last column");
    if (platform::shows_output(c) && cy > lowest_shown) lowest_shown = cy;
    if (small) {
        // Only that cell changed, apart from the rows a scroll moved.
        std::vector<Cell> after = cells_of(b);
        const std::size_t cols = static_cast<std::size_t>(b.cols());
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (i == static_cast<std::size_t>(cy) * cols + static_cast<std::size_t>(cx)) continue;
            const Cell expected = !scrolled ? before[i]
                                  : i + cols < before.size() ? before[i + cols]
                                                             : Cell{};
            FUZZ_CHECK(same_cell(after[i], expected), "cell %zu changed by code %d", i, code);
        }
    }
}

bool row_shows_output(const ScreenBuffer &b, int y) {
    for (int x = 0; x < b.cols(); ++x)
        if (platform::shows_output(b.at(x, y))) return true;
    return false;
}

int coordinate(FuzzedDataProvider &fdp, int limit) {
    return fdp.ConsumeIntegralInRange<int>(-3, limit + 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider fdp(data, size);
    ScreenBuffer b(fdp.ConsumeIntegralInRange<int>(-2, 100), fdp.ConsumeIntegralInRange<int>(-2, 40));
    platform::ModelWatch watch;
    watch.attach(b);
    check_bounds(b);
    b.set_cursor(coordinate(fdp, b.cols()), coordinate(fdp, b.rows()));
    b.set_attribute(fdp.ConsumeIntegral<std::uint16_t>());
    while (fdp.remaining_bytes() > 0) {
        switch (fdp.ConsumeIntegralInRange<int>(0, 15)) {
        case 0: {
            int x = coordinate(fdp, b.cols()), y = coordinate(fdp, b.rows());
            const int ox = b.cursor_x(), oy = b.cursor_y();
            bool inside = x >= 0 && y >= 0 && x < b.cols() && y < b.rows();
            FUZZ_CHECK(b.set_cursor(x, y) == inside, "set_cursor(%d,%d)", x, y);
            if (!inside) FUZZ_CHECK(b.cursor_x() == ox && b.cursor_y() == oy, "failed move moved");
            break;
        }
        case 1:
            b.set_attribute(fdp.ConsumeIntegral<std::uint16_t>());
            break;
        case 3: {
            std::size_t length = fdp.ConsumeIntegralInRange<std::size_t>(0, 5000);
            int x = coordinate(fdp, b.cols()), y = coordinate(fdp, b.rows());
            std::size_t n = fdp.ConsumeBool()
                                ? b.fill_attribute(fdp.ConsumeIntegral<std::uint16_t>(), length, x, y)
                                : b.fill_character(fdp.ConsumeIntegral<std::uint8_t>(), length, x, y);
            FUZZ_CHECK(n <= length && n <= static_cast<std::size_t>(b.cols() * b.rows()),
                       "filled %zu of %zu", n, length);
            break;
        }
        case 4: {
            Rect src{coordinate(fdp, b.cols()), coordinate(fdp, b.rows()), coordinate(fdp, b.cols()),
                     coordinate(fdp, b.rows())};
            Rect clip{coordinate(fdp, b.cols()), coordinate(fdp, b.rows()), coordinate(fdp, b.cols()),
                      coordinate(fdp, b.rows())};
            bool with_clip = fdp.ConsumeBool();
            int dx = coordinate(fdp, b.cols()), dy = coordinate(fdp, b.rows());
            Cell fill{fdp.ConsumeIntegral<std::uint8_t>(), fdp.ConsumeIntegral<std::uint16_t>()};
            const int ox = b.cursor_x(), oy = b.cursor_y();
            b.scroll(src, with_clip ? &clip : nullptr, dx, dy, fill);
            FUZZ_CHECK(b.cursor_x() == ox && b.cursor_y() == oy, "scroll moved the cursor");
            break;
        }
        case 5:
            watch.start_over();
            break;
        default: {
            std::string text = fdp.ConsumeRandomLengthString(200);
            ScreenBuffer at_once = b;  // a copy starts unwatched
            const std::vector<Cell> original = cells_of(at_once);
            const std::uint64_t stamped = at_once.change_count();
            const unsigned scrolls_before = at_once.scroll_count();
            at_once.write(text.data(), text.size());
            int lowest_shown = -1;
            for (char ch : text) put_checked(b, watch, static_cast<std::uint8_t>(ch), lowest_shown);
            const std::vector<Cell> put_cells = cells_of(b), written = cells_of(at_once);
            // A row whose cells changed has a newer change stamp (rows that moved with a
            // scroll are not compared).
            if (at_once.scroll_count() == scrolls_before) {
                const std::size_t width = static_cast<std::size_t>(b.cols());
                for (int y = 0; y < b.rows(); ++y) {
                    const std::size_t from = static_cast<std::size_t>(y) * width;
                    bool differs = false;
                    for (std::size_t i = from; i < from + width; ++i)
                        differs = differs || !same_cell(original[i], written[i]);
                    FUZZ_CHECK(!differs || at_once.row_stamp(y) > stamped, "row %d changed unstamped", y);
                }
            }
            FUZZ_CHECK(same_cells(written, put_cells) && at_once.cursor_x() == b.cursor_x() &&
                           at_once.cursor_y() == b.cursor_y() && at_once.wrap_pending() == b.wrap_pending() &&
                           at_once.scroll_count() == b.scroll_count() && at_once.bell_count() == b.bell_count(),
                       "writing a text at once differs from putting it code by code");
            // The prompt goes below every row the text left visible output on. (A later
            // code may have overwritten the cell with a blank, so the check is one-sided.)
            FUZZ_CHECK(lowest_shown < 0 || platform::row_below_output(b) > lowest_shown ||
                           !row_shows_output(b, lowest_shown),
                       "row %d shows output, prompt row %d", lowest_shown, platform::row_below_output(b));
            break;
        }
        }
        check_bounds(b);
    }
    return 0;
}
