// The terminal view drawing any sequence of console work, on terminals of any size that
// change size on the way, read back through libvterm. Checks: after every frame the
// terminal shows the screen buffer cell by cell (glyph and colours) with the cursor in its
// place, apart from the size notice on the last row of a small terminal; a frame never
// leaves the terminal showing anything else, never paints a black background of its own,
// and on a terminal as large as the buffer the scrollback holds exactly the rows that
// scrolled off, in order.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "check.h"
#include "core/cp437.h"
#include "core/model_watch.h"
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
    int rows = std::min(vt.rows(), b.rows());
    const int cols = std::min(vt.cols(), b.cols());
    FUZZ_CHECK(view.top() >= 0 && view.top() + rows <= b.rows(), "view top %d", view.top());
    FUZZ_CHECK(view.left() >= 0 && view.left() + cols <= b.cols(), "view left %d", view.left());
    const int notice_row = view.notice_shown() ? view.notice_row() : -1;
    if (notice_row >= 0) {
        FUZZ_CHECK(vt.rows() < b.rows() || vt.cols() < b.cols(), "a notice on a large terminal");
        FUZZ_CHECK(notice_row == 0 || notice_row == vt.rows() - 1, "the notice on row %d", notice_row);
        // The long forms start " Needs", the short ones with the console's size.
        const char32_t first = vt.at(0, notice_row).glyph, second = vt.cols() > 1 ? vt.at(1, notice_row).glyph : U'N';
        auto digit = [](char32_t c) { return c >= U'1' && c <= U'9'; };
        FUZZ_CHECK((first == U' ' && (second == U'N' || digit(second))) || digit(first), "the notice's first cells");
    }
    for (int y = 0; y < rows; ++y) {
        if (y == notice_row) continue;
        for (int x = 0; x < cols; ++x) {
            const Cell &c = b.at(x + view.left(), y + view.top());
            const testvt::Shown got = vt.at(x, y);
            const char32_t glyph = platform::cp437_to_unicode(c.ch);
            const int fg = colour ? c.attr & 15 : 7;
            const int bg = colour ? (c.attr >> 4) & 15 : 0;
            FUZZ_CHECK(got.glyph == glyph && got.fg == fg && got.bg == bg && !got.bold,
                       "cell (%d,%d) shows U+%04X %d/%d, the buffer has U+%04X %d/%d", x, y,
                       static_cast<unsigned>(got.glyph), got.fg, got.bg,
                       static_cast<unsigned>(glyph), fg, bg);
        }
    }
    const int cy = b.cursor_y() - view.top();
    const int cx = std::min(b.cursor_x(), b.cols() - 1) - view.left();
    if (cy >= 0 && cy < std::min(vt.rows(), b.rows()) && cx >= 0 && cx < cols) {
        FUZZ_CHECK(vt.cursor_col() == cx && vt.cursor_row() == cy, "cursor at (%d,%d), buffer's at (%d,%d)",
                   vt.cursor_col(), vt.cursor_row(), cx, cy);
    }
    FUZZ_CHECK(vt.cursor_visible() == b.cursor_visible(), "cursor visibility");
}

// True when the bytes hold SGR 40, a black background of their own.
bool paints_black_background(const std::string &out) {
    for (std::size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 1)) {
        std::size_t j = i + 2;
        while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) ++j;
        if (j >= out.size() || out[j] != 'm') continue;
        const std::string params = ";" + out.substr(i + 2, j - i - 2) + ";";
        if (params.find(";40;") != std::string::npos) return true;
    }
    return false;
}

// The rows that scrolled off the buffer, as glyphs, against the terminal's scrollback.
struct ScrolledOff : platform::ScreenWatcher {
    explicit ScrolledOff(const ScreenBuffer &buffer) : b(buffer) { b.watch(this); }
    ~ScrolledOff() { b.unwatch(this); }
    const ScreenBuffer &b;
    std::vector<std::u32string> rows;
    std::size_t framed = 0;  // rows a frame has had the chance to send

    void cells_written(int, int, int) override {}
    void row_scrolled_off(const Cell *row) override {
        std::u32string glyphs;
        for (int x = 0; x < b.cols(); ++x) glyphs += platform::cp437_to_unicode(row[x].ch);
        rows.push_back(glyphs);
    }

    // A frame sends at most the rows the view keeps; older ones are lost.
    void frame() {
        const std::size_t pending = rows.size() - framed;
        if (pending > platform::ModelWatch::kRowsKept) {
            const auto first = rows.begin() + static_cast<std::ptrdiff_t>(framed);
            rows.erase(first, first + static_cast<std::ptrdiff_t>(pending - platform::ModelWatch::kRowsKept));
        }
        framed = rows.size();
    }
    void check(const testvt::Screen &vt) const {
        FUZZ_CHECK(vt.scrollback().size() == rows.size(), "scrollback has %zu rows, %zu scrolled off",
                   vt.scrollback().size(), rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k)
            FUZZ_CHECK(vt.scrollback()[k].compare(0, rows[k].size(), rows[k]) == 0, "scrollback row %zu", k);
    }
};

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
    TerminalView view(b, cols, rows, style);
    view.repaint();
    std::string out;
    TerminalView::enter(out);
    vt.write(out);
    // The scrollback is checked row by row while the terminal has never been smaller than
    // the buffer; a smaller one shows and sends only the columns around the cursor.
    bool large = cols >= b.cols() && rows >= b.rows();
    ScrolledOff scrolled(b);
    long now = 0;

    auto frame = [&] {
        out.clear();
        view.frame(b, out, now);
        scrolled.frame();
        vt.write(out);
        FUZZ_CHECK(!paints_black_background(out), "SGR 40 sent");
        check_shown(vt, b, view, style.colour);
        if (large) scrolled.check(vt);
    };
    while (fdp.remaining_bytes() > 0) {
        const int action = fdp.ConsumeIntegralInRange<int>(0, 17);
        if (action == 0) {
            cols = fdp.ConsumeIntegralInRange<int>(10, 120);
            rows = fdp.ConsumeIntegralInRange<int>(3, 40);
            vt.resize(cols, rows);
            view.resize(cols, rows);
            large = large && cols >= b.cols() && rows >= b.rows();
        } else if (action == 1) {
            view.repaint();
        } else if (action == 2) {
            view.key_arrived();
        } else if (action == 3) {
            now += fdp.ConsumeIntegralInRange<long>(0, 4000);
        } else if (action < 8) {
            frame();
        } else {
            operate(fdp, b);
        }
    }
    frame();
    out.clear();
    view.final_frame(b, out);
    view.hand_back(b, out);
    FUZZ_CHECK(!paints_black_background(out), "SGR 40 sent at the hand-back");
    return 0;
}
