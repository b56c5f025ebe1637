// Figures of the terminal view, measured in one run and printed as ratios: bytes of a full
// repaint (from empty and in place) against the glyph bytes it shows, and bytes of a
// one-cell change. The frame loop as a whole is measured by frame_loop_bench.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/cp437.h"
#include "figure.h"
#include "core/screen_buffer.h"
#include "core/terminal_view.h"

using platform::ScreenBuffer;
using platform::TerminalView;

namespace {

void put_text(ScreenBuffer &b, int x, int y, std::uint16_t attr, const std::string &text) {
    b.set_cursor(x, y);
    b.set_attribute(attr);
    b.write(text.data(), text.size());
}

// A full screen like the suite's main program draws: a double-line frame in light blue,
// a menu bar and panel texts in light green, a shaded 8 x 8 board in yellow with queens
// in cyan, a status panel.
void draw_full_screen(ScreenBuffer &b) {
    const std::uint16_t frame = 0x09, text = 0x0A, board = 0x0E, queen = 0x03;
    std::string top = "\xC9" + std::string(78, '\xCD') + "\xBB";
    std::string mid = "\xBA" + std::string(78, ' ') + "\xBA";
    std::string sep = "\xCC" + std::string(78, '\xCD') + "\xB9";
    std::string bottom = "\xC8" + std::string(78, '\xCD') + "\xBC";
    put_text(b, 0, 0, frame, top);
    for (int y = 1; y < 24; ++y) put_text(b, 0, y, frame, y == 2 || y == 20 ? sep : mid);
    put_text(b, 0, 24, frame, bottom);
    put_text(b, 2, 1, text, "c = calculate   o = options   f = file name   e = end");
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool q = (x * 3 + y) % 8 == 0;
            put_text(b, 4 + 2 * x, 4 + 2 * y, q ? queen : board, q ? "\x01\x01" : "\xB1\xB1");
            put_text(b, 4 + 2 * x, 5 + 2 * y, board, "\xB1\xB1");
        }
    }
    put_text(b, 40, 4, text, "Board size:      8");
    put_text(b, 40, 5, text, "Single step:     off");
    put_text(b, 40, 6, text, "Save:            off");
    put_text(b, 40, 7, text, "File:            C:\\ndame.txt");
    put_text(b, 2, 21, text, "Solutions: 92        Time: 0.004 s");
    b.set_cursor(2, 22);
}

std::size_t glyph_bytes(std::uint8_t code) {
    char out[4];
    return platform::cp437_to_utf8(code, out);
}

void print_repaint(const char *what, std::size_t sent, std::size_t glyphs, int rows) {
    const double move = 8;  // ESC [ rr ; cc H
    const double limit = 1.2 * static_cast<double>(glyphs) + rows * move;
    std::printf("%s:\n", what);
    std::printf("  bytes sent %zu, glyph bytes %zu, rows with changes %d\n", sent, glyphs, rows);
    std::printf("  sent / glyph bytes = %.3f; limit 1.2 x glyphs + one move per row = %.0f -> %s\n",
                static_cast<double>(sent) / static_cast<double>(glyphs), limit,
                static_cast<double>(sent) <= limit ? "within" : "OVER");
    bench::figure(what, static_cast<double>(sent), "bytes", limit);
}

// 1. A full repaint: from an empty screen (the glyph bytes are those of the cells that are
// not blank in the default colours), and in place over the drawn screen, as Ctrl-L, a
// resize or coming back after a stop paint it without clearing (every cell up to the last
// one that is not blank in the default colours has to be written, blanks as one byte each).
void full_repaint() {
    ScreenBuffer b(80, 25);
    TerminalView view(b, 80, 25, platform::ViewStyle{});
    std::string out;
    view.repaint();
    view.frame(b, out, 0);  // the blank screen
    draw_full_screen(b);
    std::size_t glyphs = 0, in_place = 0;
    int rows = 0;
    for (int y = 0; y < 25; ++y) {
        bool changed = false;
        int last = -1;
        for (int x = 0; x < 80; ++x) {
            const platform::Cell &c = b.at(x, y);
            if (c.ch == ' ' && c.attr == platform::kDefaultAttribute) continue;
            last = x;
            glyphs += glyph_bytes(c.ch);
            changed = true;
        }
        for (int x = 0; x <= last; ++x) in_place += glyph_bytes(b.at(x, y).ch);
        rows += changed ? 1 : 0;
    }
    out.clear();
    view.frame(b, out, 0);
    print_repaint("full repaint (80 x 25 framed screen, from empty)", out.size(), glyphs, rows);
    out.clear();
    view.repaint();
    view.frame(b, out, 0);
    print_repaint("full repaint in place (the same screen, Ctrl-L)", out.size(), in_place, 25);
}

// True when the bytes hold a colour sequence (SGR).
bool has_sgr(const std::string &out) {
    for (std::size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 1)) {
        std::size_t j = i + 2;
        while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) ++j;
        if (j < out.size() && out[j] == 'm') return true;
    }
    return false;
}

// 2. One cell changed after a frame, for every position on the screen: the typical
// putchxy (the cursor stays after the cell) and a change elsewhere with the cursor put
// back where it stood; split by whether the terminal had to change colours for it.
void one_cell_change() {
    struct Figure {
        std::size_t worst = 0, total = 0, count = 0;
        void add(std::size_t n) {
            worst = std::max(worst, n);
            total += n;
            ++count;
        }
        void print(const char *what) const {
            if (count == 0) return;
            std::printf("  %-44s average %4.1f bytes, at most %2zu (%zu cases)\n", what,
                        static_cast<double>(total) / static_cast<double>(count), worst, count);
            std::string name = std::string("one cell changed, ") + what;
            if (name.back() == ':') name.pop_back();
            bench::figure((name + ", average").c_str(),
                          static_cast<double>(total) / static_cast<double>(count), "bytes");
            bench::figure((name + ", at most").c_str(), static_cast<double>(worst), "bytes");
        }
    } follow_same, follow_colour, back_same, back_colour;
    for (std::uint8_t glyph : {std::uint8_t{'x'}, std::uint8_t{0xCD}}) {
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 80; ++x) {
                for (bool put_back : {false, true}) {
                    ScreenBuffer b(80, 25);
                    draw_full_screen(b);
                    TerminalView view(b, 80, 25, platform::ViewStyle{});
                    std::string out;
                    view.repaint();
                    view.frame(b, out, 0);
                    int cx = b.cursor_x(), cy = b.cursor_y();
                    b.set_attribute(b.at(x, y).attr);
                    b.set_cursor(x, y);
                    b.write(reinterpret_cast<const char *>(&glyph), 1);
                    if (put_back) b.set_cursor(cx, cy);
                    out.clear();
                    view.frame(b, out, 0);
                    bool colour = has_sgr(out);
                    (put_back ? (colour ? back_colour : back_same) : (colour ? follow_colour : follow_same))
                        .add(out.size());
                }
            }
        }
    }
    std::printf("one cell changed after a frame (every position, ASCII and box glyph, the cell's colour):\n");
    follow_same.print("cursor after the cell, same colour:");
    follow_colour.print("cursor after the cell, colour change:");
    back_same.print("cursor put back, same colour:");
    back_colour.print("cursor put back, colour change:");
}

}  // namespace

int main() {
    full_repaint();
    one_cell_change();
    return 0;
}
