// The terminal view drawing any sequence of console work, on terminals of any size that
// change size on the way, read back through libvterm. Checks: after every frame the
// terminal shows the screen buffer cell by cell (glyph and colours) with the cursor in its
// place; a frame never leaves the terminal showing anything else.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "check.h"
#include "core/cp437.h"
#include "core/screen_buffer.h"
#include "core/terminal_view.h"
#include "vterm_screen.h"

using platform::Cell;
using platform::Rect;
using platform::ScreenBuffer;
using platform::TerminalView;

namespace {

void check_shown(const testvt::Screen &vt, const ScreenBuffer &b, const TerminalView &view,
                 bool colour) {
    const int rows = std::min(vt.rows(), b.rows()), cols = std::min(vt.cols(), b.cols());
    FUZZ_CHECK(view.top() >= 0 && view.top() + rows <= b.rows(), "view top %d", view.top());
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            const Cell &c = b.at(x, y + view.top());
            const testvt::Shown got = vt.at(x, y);
            const char32_t glyph = platform::cp437_to_unicode(c.ch);
            const int fg = colour ? c.attr & 15 : 7, bg = colour ? (c.attr >> 4) & 15 : 0;
            FUZZ_CHECK(got.glyph == glyph && got.fg == fg && got.bg == bg && !got.bold,
                       "cell (%d,%d) shows U+%04X %d/%d, the buffer has U+%04X %d/%d", x, y,
                       static_cast<unsigned>(got.glyph), got.fg, got.bg,
                       static_cast<unsigned>(glyph), fg, bg);
        }
    }
    const int cy = b.cursor_y() - view.top();
    if (cy >= 0 && cy < rows) {
        const int cx = std::min(b.cursor_x(), cols - 1);
        FUZZ_CHECK(vt.cursor_col() == cx && vt.cursor_row() == cy, "cursor at (%d,%d), buffer's at (%d,%d)",
                   vt.cursor_col(), vt.cursor_row(), cx, cy);
    }
    FUZZ_CHECK(vt.cursor_visible() == b.cursor_visible(), "cursor visibility");
}

void operate(FuzzedDataProvider &fdp, ScreenBuffer &b) {
    auto x = [&] { return fdp.ConsumeIntegralInRange<int>(-2, b.cols() + 2); };
    auto y = [&] { return fdp.ConsumeIntegralInRange<int>(-2, b.rows() + 2); };
    switch (fdp.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
        b.set_cursor(x(), y());
        break;
    case 1:
        b.set_attribute(fdp.ConsumeIntegral<std::uint8_t>());
        break;
    case 2:
        b.fill_character(fdp.ConsumeIntegral<std::uint8_t>(), fdp.ConsumeIntegralInRange<std::size_t>(0, 400),
                         x(), y());
        break;
    case 3:
        b.fill_attribute(fdp.ConsumeIntegral<std::uint8_t>(), fdp.ConsumeIntegralInRange<std::size_t>(0, 400),
                         x(), y());
        break;
    case 4: {
        Rect src{x(), y(), x(), y()};
        Cell fill{fdp.ConsumeIntegral<std::uint8_t>(), fdp.ConsumeIntegral<std::uint8_t>()};
        b.scroll(src, nullptr, x(), y(), fill);
        break;
    }
    case 5:
        b.set_cursor_shape(fdp.ConsumeIntegralInRange<int>(1, 100), fdp.ConsumeBool());
        break;
    default: {
        const std::string text = fdp.ConsumeRandomLengthString(120);
        b.write(text.data(), text.size());
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider fdp(data, size);
    int cols = fdp.ConsumeIntegralInRange<int>(10, 120);
    int rows = fdp.ConsumeIntegralInRange<int>(3, 40);
    platform::ViewStyle style;
    style.colour = fdp.ConsumeIntegralInRange<int>(0, 7) != 0;
    testvt::Screen vt(cols, rows);
    ScreenBuffer b(std::max(cols, 80), std::max(rows, 25));
    TerminalView view(cols, rows, style);
    view.repaint();
    std::string out;
    TerminalView::enter(out);
    vt.write(out);

    while (fdp.remaining_bytes() > 0) {
        const int action = fdp.ConsumeIntegralInRange<int>(0, 15);
        if (action == 0) {
            cols = fdp.ConsumeIntegralInRange<int>(10, 120);
            rows = fdp.ConsumeIntegralInRange<int>(3, 40);
            vt.resize(cols, rows);
            view.resize(cols, rows);
        } else if (action == 1) {
            view.repaint();
        } else if (action < 6) {
            out.clear();
            view.frame(b, out);
            vt.write(out);
            check_shown(vt, b, view, style.colour);
        } else {
            operate(fdp, b);
        }
    }
    out.clear();
    view.frame(b, out);
    vt.write(out);
    check_shown(vt, b, view, style.colour);
    return 0;
}
