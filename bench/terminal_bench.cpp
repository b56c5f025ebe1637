// Figures of the terminal layer, measured in one run and printed as ratios: bytes of a full
// repaint (from empty and in place), bytes of a one-cell change, plain-text throughput to a
// pseudo-terminal against writing straight to it, and the cost of _kbhit with no key waiting.
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/runtime.h"
#include "platform/screen_buffer.h"
#include "platform/terminal_view.h"

using platform::ScreenBuffer;
using platform::TerminalView;
using Clock = std::chrono::steady_clock;

namespace {

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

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
}

// 1. A full repaint: from an empty screen (the glyph bytes are those of the cells that are
// not blank in the default colours), and in place over the drawn screen, as Ctrl-L, a
// resize or coming back after a stop paint it without clearing (every cell up to the last
// one that is not blank in the default colours has to be written, blanks as one byte each).
void full_repaint() {
    ScreenBuffer b(80, 25);
    TerminalView view(80, 25, platform::ViewStyle{});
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
        }
    } follow_same, follow_colour, back_same, back_colour;
    for (std::uint8_t glyph : {std::uint8_t{'x'}, std::uint8_t{0xCD}}) {
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 80; ++x) {
                for (bool put_back : {false, true}) {
                    ScreenBuffer b(80, 25);
                    draw_full_screen(b);
                    TerminalView view(80, 25, platform::ViewStyle{});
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

// Reads and discards everything the terminal side receives, as a fast terminal would.
class Drain {
public:
    explicit Drain(int master) : master_(master), thread_([this] { run(); }) {}
    ~Drain() {
        stop_ = true;
        thread_.join();
    }
    std::size_t bytes() const { return bytes_; }
    // Waits until at least n bytes have arrived.
    void wait_for(std::size_t n) const {
        while (bytes_ < n) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }

private:
    void run() {
        char buf[65536];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            ssize_t r = ::read(master_, buf, sizeof buf);
            if (r > 0) bytes_ += static_cast<std::size_t>(r);
        }
    }
    int master_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> bytes_{0};
    std::thread thread_;
};

void write_all(int fd, const char *p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w <= 0) return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

long coarse_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return static_cast<long>(ts.tv_sec) * 1000L + ts.tv_nsec / 1000000L;
}

// 3. 1 MB of plain text, one write per line, straight to a pseudo-terminal and through
// the screen buffer and the view with frames at most every 16 ms (or when many rows wait
// for the scrollback); the view sends every line that scrolls off to the terminal's
// scrollback, as the straight writes do.
void throughput() {
    std::vector<std::string> lines;
    std::size_t total = 0;
    for (int i = 0; total < (1u << 20); ++i) {
        std::string line = "line " + std::to_string(i) + ": ";
        while (line.size() < 79) line += static_cast<char>('a' + (line.size() + static_cast<std::size_t>(i)) % 26);
        line += '\n';
        total += line.size();
        lines.push_back(line);
    }
    int master, slave;
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
        std::printf("throughput: no pseudo-terminal\n");
        return;
    }
    double straight, through;
    std::size_t view_bytes;
    {
        Drain drain(master);
        auto start = Clock::now();
        for (const std::string &l : lines) write_all(slave, l.data(), l.size());
        drain.wait_for(total);  // counted once the terminal side has it all
        straight = seconds_since(start);
    }
    {
        Drain drain(master);
        ScreenBuffer b(80, 25);
        TerminalView view(80, 25, platform::ViewStyle{});
        view.repaint();
        std::string out;
        std::size_t sent = 0;
        long last = -16;
        auto start = Clock::now();
        for (const std::string &l : lines) {
            b.write(l.data(), l.size());
            if (coarse_ms() - last >= 16 || view.rows_waiting(b) >= TerminalView::kRowsWaitingMost) {
                out.clear();
                view.frame(b, out, coarse_ms());
                write_all(slave, out.data(), out.size());
                sent += out.size();
                last = coarse_ms();
            }
        }
        out.clear();
        view.final_frame(b, out);
        write_all(slave, out.data(), out.size());
        sent += out.size();
        drain.wait_for(sent);
        through = seconds_since(start);
        view_bytes = sent;
    }
    close(slave);
    close(master);
    std::printf("1 MB of plain text to a pseudo-terminal (%zu lines of 80 bytes):\n", lines.size());
    std::printf("  straight %.2f ms, through the buffer and view %.2f ms (%zu bytes sent)\n",
                straight * 1e3, through * 1e3, view_bytes);
    std::printf("  speed through the view / straight = %.2f (at least 0.5 wanted)\n", straight / through);
}

// 4. _kbhit with no key waiting, reading a terminal stand-in (a pipe) as a program would.
void kbhit_cost() {
    int fds[2];
    if (pipe(fds) != 0) return;
    platform::attach_test_keyboard(fds[0]);
    const int calls = 100000;
    int hits = 0;
    auto start = Clock::now();
    for (int i = 0; i < calls; ++i) hits += _kbhit();
    double s = seconds_since(start);
    platform::detach_test_keyboard();
    close(fds[0]);
    close(fds[1]);
    std::printf("_kbhit with no key waiting: %d calls in %.3f ms, %.1f ns a call (%.3f ms per 1,000; "
                "under 1 ms wanted)%s\n",
                calls, s * 1e3, s * 1e9 / calls, s * 1e6 / calls, hits ? " [a key was seen?]" : "");
}

}  // namespace

int main() {
    full_repaint();
    one_cell_change();
    throughput();
    kbhit_cost();
    return 0;
}
