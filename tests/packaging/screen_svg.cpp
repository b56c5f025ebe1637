// screen_svg: runs a program in the pseudo-terminal harness, plays a script of waits and
// keys, and writes the screen as libvterm holds it as an SVG picture, in libvterm's own
// colours. It draws the README's picture of queens (scripts/readme-picture).
//
//   screen_svg [--title TEXT] PROGRAM STEP...     STEP: wait:TEXT or type:KEYS
#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/escape_codes.h"
#include "pty_harness.h"

namespace {

// The cell has the proportions of DejaVu Sans Mono and Menlo (advance 0.602 em, line
// 1.164 em), so their box-drawing glyphs join across cells.
constexpr double kFontSize = 16.61;
constexpr double kCellWidth = 10;
constexpr double kCellHeight = 19.34;
constexpr double kBaseline = 15.42;  // from the top of the cell
constexpr double kMargin = 8;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

std::string hex(Rgb c) {
    char s[8];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
    return s;
}

// libvterm's default colours and its 16-colour palette, the colours the harness's screen
// shows.
struct Palette {
    Rgb default_fg, default_bg;
    Rgb colours[16];  // by console colour (1 blue, 4 red)

    Palette() {
        VTerm *vt = vterm_new(1, 1);
        VTermState *state = vterm_obtain_state(vt);
        auto rgb = [state](VTermColor c) {
            vterm_state_convert_color_to_rgb(state, &c);
            return Rgb{c.rgb.red, c.rgb.green, c.rgb.blue};
        };
        VTermColor fg, bg;
        vterm_state_get_default_colors(state, &fg, &bg);
        default_fg = rgb(fg);
        default_bg = rgb(bg);
        for (int console = 0; console < 16; ++console) {
            int terminal = platform::esc::swap_colour_order(console);
            VTermColor c;
            vterm_state_get_palette_color(state, terminal, &c);
            colours[console] = rgb(c);
        }
        vterm_free(vt);
    }

    Rgb fg(const pty::Cell &c) const { return c.default_fg ? default_fg : colours[c.fg & 15]; }
    Rgb bg(const pty::Cell &c) const { return c.default_bg ? default_bg : colours[c.bg & 15]; }
};

std::string escaped(const std::string &text) {
    std::string s;
    for (char ch : text) {
        switch (ch) {
        case '&': s += "&amp;"; break;
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        default: s += ch;
        }
    }
    return s;
}

std::string number(double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.2f", v);
    std::string t = s;
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
}

bool blank(const pty::Cell &c) { return c.text.empty() || c.text == " "; }

// The screen: a background, then per row the runs of one background colour and the runs of
// glyphs in one colour, each glyph placed at its cell so the grid holds in any font.
std::string svg(const pty::PtySession &s, const std::string &title) {
    const Palette palette;
    const std::string width = number(s.cols() * kCellWidth + 2 * kMargin);
    const std::string height = number(s.rows() * kCellHeight + 2 * kMargin);
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
        << height << "\" viewBox=\"0 0 " << width << ' ' << height << "\" font-family=\""
        << "DejaVu Sans Mono, Menlo, Consolas, Liberation Mono, monospace\" font-size=\""
        << number(kFontSize) << "\">\n";
    out << "<title>" << escaped(title) << "</title>\n";
    out << "<rect width=\"100%\" height=\"100%\" rx=\"6\" fill=\"" << hex(palette.default_bg)
        << "\"/>\n";
    auto x = [](int col) { return number(kMargin + col * kCellWidth); };
    for (int row = 0; row < s.rows(); ++row) {
        const double top = kMargin + row * kCellHeight;
        for (int col = 0; col < s.cols();) {
            const std::string bg = hex(palette.bg(s.cell(col, row)));
            int end = col + 1;
            while (end < s.cols() && hex(palette.bg(s.cell(end, row))) == bg) ++end;
            if (bg != hex(palette.default_bg)) {
                out << "<rect x=\"" << x(col) << "\" y=\"" << number(top) << "\" width=\""
                    << number((end - col) * kCellWidth) << "\" height=\"" << number(kCellHeight)
                    << "\" fill=\"" << bg << "\"/>\n";
            }
            col = end;
        }
        for (int col = 0; col < s.cols();) {
            const pty::Cell first = s.cell(col, row);
            if (blank(first)) {
                ++col;
                continue;
            }
            const std::string fg = hex(palette.fg(first));
            std::string xs, text;
            int end = col;
            for (; end < s.cols(); ++end) {
                const pty::Cell c = s.cell(end, row);
                if (blank(c) || hex(palette.fg(c)) != fg || c.bold != first.bold) break;
                xs += (xs.empty() ? "" : " ") + x(end);
                text += c.text;
            }
            out << "<text x=\"" << xs << "\" y=\"" << number(top + kBaseline) << "\" fill=\""
                << fg << '"' << (first.bold ? " font-weight=\"bold\"" : "") << '>'
                << escaped(text) << "</text>\n";
            col = end;
        }
    }
    out << "</svg>\n";
    return out.str();
}

// Waits until the program has sent nothing for a while, so the picture holds whole frames.
void settle(pty::PtySession &s) {
    std::size_t seen = s.output().size();
    for (int quiet = 0; quiet < 5;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        s.update();
        quiet = s.output().size() == seen ? quiet + 1 : 0;
        seen = s.output().size();
    }
}

}  // namespace

int main(int argc, char **argv) {
    std::string title = "screen";
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--title") == 0) {
        title = argv[2];
        first = 3;
    }
    if (argc <= first) {
        std::cerr << "usage: screen_svg [--title TEXT] PROGRAM [wait:TEXT | type:KEYS]...\n";
        return 2;
    }
    pty::PtySession session(argv[first]);
    for (int i = first + 1; i < argc; ++i) {
        const std::string step = argv[i];
        if (step.rfind("wait:", 0) == 0) {
            ::testing::AssertionResult seen = session.wait_for_text(step.substr(5));
            if (!seen) {
                std::cerr << "screen_svg: " << seen.message() << '\n';
                return 1;
            }
        } else if (step.rfind("type:", 0) == 0) {
            session.type(step.substr(5));
        } else {
            std::cerr << "screen_svg: unknown step " << step << '\n';
            return 2;
        }
    }
    settle(session);
    std::cout << svg(session, title);
    return 0;
}
