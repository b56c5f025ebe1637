// The terminal view against a real terminal emulator: random console work must leave
// libvterm's screen equal to the screen buffer, cell by cell, glyph and colour, and its
// scrollback holding every row that scrolled off; the bytes of a frame are only what
// changed; a window smaller than the buffer follows the cursor and names the size needed.
// Every case goes through the whole view (model watch, viewport, scrollback feed, painter and
// glyph table together), since what counts is what the terminal shows; each of those units
// alone is tested in its own file.
#include "core/terminal_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/codeset.h"
#include "core/cp437.h"
#include "core/escape_codes.h"
#include "vterm_screen.h"

using platform::Cell;
using platform::Rect;
using platform::ScreenBuffer;
using platform::TerminalView;
using platform::ViewStyle;

namespace {

// What a cell the program never wrote should show: what the terminal showed before,
// moved along with the buffer's scrolls.
struct Behind {
    int cols, rows;
    std::vector<testvt::Shown> cells;
    Behind(int c, int r) : cols(c), rows(r), cells(static_cast<std::size_t>(c * r), {U' ', 7, 0, false}) {}
    testvt::Shown &at(int x, int y) { return cells[static_cast<std::size_t>(y * cols + x)]; }
    // Scrolls by one row; returns the row that leaves.
    std::vector<testvt::Shown> scroll() {
        std::vector<testvt::Shown> top(cells.begin(), cells.begin() + cols);
        std::copy(cells.begin() + cols, cells.end(), cells.begin());
        std::fill(cells.end() - cols, cells.end(), testvt::Shown{U' ', 7, 0, false});
        return top;
    }
    void clear() { std::fill(cells.begin(), cells.end(), testvt::Shown{U' ', 7, 0, false}); }
};

// The parameters of every colour or attribute sequence (SGR) in the bytes.
std::vector<int> sgr_parameters(const std::string &out) {
    std::vector<int> params;
    for (std::size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 1)) {
        std::size_t j = i + 2;
        while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) ++j;
        if (j >= out.size() || out[j] != 'm') continue;
        std::stringstream list(out.substr(i + 2, j - i - 2));
        std::string p;
        while (std::getline(list, p, ';')) params.push_back(p.empty() ? 0 : std::stoi(p));
        if (j == i + 2) params.push_back(0);
    }
    return params;
}

// True when the bytes set a colour (foreground or background, any form).
bool has_colour(const std::string &out) {
    for (int p : sgr_parameters(out))
        if ((p >= 30 && p <= 49) || (p >= 90 && p <= 107)) return true;
    return false;
}

// True when the bytes paint a black background of their own (SGR 40) instead of the
// terminal's.
bool has_black_background(const std::string &out) {
    for (int p : sgr_parameters(out))
        if (p == 40) return true;
    return false;
}

// True when the bytes clear the screen or scroll some other way than by a line feed.
bool clears_or_scrolls(const std::string &out) {
    for (const char *seq : {"\x1b[2J", "\x1b[J", "\x1b[0J", "\x1bM", "\x1b[S", "\x1b[T", "\x1b[r"})
        if (out.find(seq) != std::string::npos) return true;
    return false;
}

// A row of the emulator or its scrollback as text, trailing blanks dropped.
std::string text_of(const std::u32string &row) {
    std::string s;
    for (char32_t c : row) s += c < 128 ? static_cast<char>(c) : '?';
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

std::string row_text(const testvt::Screen &vt, int y) {
    std::u32string row;
    for (int x = 0; x < vt.cols(); ++x) row += vt.at(x, y).glyph;
    return text_of(row);
}

// Every non-blank row the user can reach: the scrollback, then the screen.
std::vector<std::string> reachable_lines(const testvt::Screen &vt) {
    std::vector<std::string> lines;
    for (const std::u32string &row : vt.scrollback())
        if (!text_of(row).empty()) lines.push_back(text_of(row));
    for (int y = 0; y < vt.rows(); ++y)
        if (!row_text(vt, y).empty()) lines.push_back(row_text(vt, y));
    return lines;
}

// Compares every cell the terminal shows with the buffer (and the cursor); returns a
// description of the first difference, or "" when they agree. Cells never written are
// compared with `behind` when it is known. Without colour every written cell shows in
// the terminal's default colours. The last row may hold the size notice instead.
std::string compare(const testvt::Screen &vt, const ScreenBuffer &b, const TerminalView &view,
                    Behind *behind, bool colour = true) {
    int vis_rows = std::min(vt.rows(), b.rows()), vis_cols = std::min(vt.cols(), b.cols());
    const int notice_row = view.notice_shown() ? view.notice_row() : -1;
    if (notice_row >= 0) {
        const std::string text = row_text(vt, notice_row);
        if (text.rfind(" Needs", 0) != 0 && text.find('>') == std::string::npos) return "the notice row shows \"" + text + "\"";
    }
    for (int y = 0; y < vis_rows; ++y) {
        if (y == notice_row) continue;
        for (int x = 0; x < vis_cols; ++x) {
            const Cell &c = b.at(x + view.left(), y + view.top());
            const bool written = !view.never_written(x + view.left(), y + view.top());
            testvt::Shown want{U' ', 7, 0, false};
            if (written) {
                want = testvt::Shown{platform::cp437_to_unicode(c.ch), colour ? c.attr & 15 : 7,
                                     colour ? (c.attr >> 4) & 15 : 0, false};
            } else if (behind) {
                want = behind->at(x + view.left(), y + view.top());
            } else {
                continue;  // what the terminal showed there is not known to the test
            }
            testvt::Shown got = vt.at(x, y);
            if (got.glyph != want.glyph || got.fg != want.fg || got.bg != want.bg || got.bold) {
                std::ostringstream o;
                o << "cell (" << x << "," << y << ") shows U+" << std::hex << got.glyph << " "
                  << std::dec << got.fg << "/" << got.bg << (got.bold ? " bold" : "")
                  << ", the buffer has U+" << std::hex << want.glyph << " " << std::dec << want.fg
                  << "/" << want.bg << (written ? "" : " (never written)");
                return o.str();
            }
        }
    }
    int cy = b.cursor_y() - view.top();
    int cx = std::min(b.cursor_x(), b.cols() - 1) - view.left();
    if (cy >= 0 && cy < std::min(vt.rows(), b.rows()) && cx >= 0 && cx < vis_cols) {
        if (vt.cursor_col() != cx || vt.cursor_row() != cy) {
            std::ostringstream o;
            o << "cursor at (" << vt.cursor_col() << "," << vt.cursor_row() << "), buffer's at (" << cx
              << "," << cy << ")";
            return o.str();
        }
    }
    if (vt.cursor_visible() != b.cursor_visible()) return "cursor visibility differs";
    return "";
}

// Random console work on the buffer: text with controls and CP437 codes, cursor moves,
// colours, fills, rectangle scrolls, block writes and cursor shapes.
void random_operation(std::mt19937 &rng, ScreenBuffer &b) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    switch (pick(0, 11)) {
    case 0:
    case 1:
    case 2: {
        std::string text;
        for (int n = pick(1, 40); n > 0; --n) {
            int kind = pick(0, 19);
            if (kind < 12) {
                text += static_cast<char>(pick(32, 126));
            } else if (kind < 16) {
                text += static_cast<char>(pick(128, 255));
            } else if (kind < 18) {
                text += static_cast<char>(pick(0, 31));  // controls and low glyphs
            } else {
                text += '\n';
            }
        }
        b.write(text.data(), text.size());
        break;
    }
    case 3:
        b.set_cursor(pick(0, b.cols() - 1), pick(0, b.rows() - 1));
        break;
    case 4:
        b.set_attribute(static_cast<std::uint16_t>(pick(0, 4) == 0 ? 7 : pick(0, 255)));
        break;
    case 5:
        b.fill_character(static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::size_t>(pick(0, 300)),
                         pick(0, b.cols() - 1), pick(0, b.rows() - 1));
        break;
    case 6:
        b.fill_attribute(static_cast<std::uint16_t>(pick(0, 255)), static_cast<std::size_t>(pick(0, 300)),
                         pick(0, b.cols() - 1), pick(0, b.rows() - 1));
        break;
    case 7: {
        Rect src{pick(-5, b.cols()), pick(-5, b.rows()), pick(0, b.cols() + 5), pick(0, b.rows() + 5)};
        Cell fill{static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint16_t>(pick(0, 255))};
        b.scroll(src, nullptr, pick(-5, b.cols()), pick(-5, b.rows()), fill);
        break;
    }
    case 8:
        b.set_cell(pick(0, b.cols() - 1), pick(0, b.rows() - 1),
                   Cell{static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint16_t>(pick(0, 255))});
        break;
    case 9:
        b.set_cursor_shape(pick(1, 100), pick(0, 3) != 0);
        break;
    case 10: {
        std::string lines(static_cast<std::size_t>(pick(1, 30)), '\n');
        b.write(lines.data(), lines.size());  // scrolls the whole buffer
        break;
    }
    default:
        b.write("\a", 1);
        break;
    }
}

// Fills the emulator with a shell's lines in places and colours, as a program meets it.
void shell_lines(std::mt19937 &rng, testvt::Screen &vt, Behind &behind) {
    for (int y = 0; y < vt.rows(); ++y) {
        if (rng() % 3 == 0) continue;
        int len = static_cast<int>(rng() % static_cast<unsigned>(vt.cols()));
        bool red = rng() % 4 == 0;
        std::string row = "\x1b[" + std::to_string(y + 1) + "H" + (red ? "\x1b[31m" : "");
        for (int x = 0; x < len; ++x) {
            char ch = static_cast<char>('a' + rng() % 26);
            row += ch;
            if (x < behind.cols && y < behind.rows)
                behind.at(x, y) = testvt::Shown{static_cast<char32_t>(ch), red ? 4 : 7, 0, false};
        }
        vt.write(row + "\x1b[0m");
    }
}

struct Size {
    int cols, rows;
};

// A row that scrolled off the buffer, as the terminal's scrollback should get it.
struct LeftRow {
    std::u32string glyphs;
    std::vector<bool> never_written;
};

// The rows that leave a buffer, each as it was and which of its cells the view took for the
// terminal's own text. Watches the buffer before the view does, so it hears of a row first.
struct LeavingRows : platform::ScreenWatcher {
    explicit LeavingRows(const ScreenBuffer &b) : buffer(b) { b.watch(this); }
    ~LeavingRows() { buffer.unwatch(this); }
    void cells_written(int, int, int) override {}
    void row_scrolled_off(const Cell *cells) override {
        rows.emplace_back(cells, cells + buffer.cols());
        never.emplace_back();
        for (int x = 0; x < buffer.cols(); ++x) never.back().push_back(view->never_written(x, 0));
    }
    const ScreenBuffer &buffer;
    const TerminalView *view = nullptr;
    std::vector<std::vector<Cell>> rows;
    std::vector<std::vector<bool>> never;
};

// One run: a terminal of `start` size (resized to `later` part-way when given), random
// work with a frame now and then, compared after every frame. On a terminal at least as
// large as the buffer the scrollback must hold exactly the rows that scrolled off, in order.
void run_faithfulness(unsigned seed, Size start, Size later, bool over_shell, bool colour) {
    std::mt19937 rng(seed);
    testvt::Screen vt(start.cols, start.rows);
    ScreenBuffer b(std::max(start.cols, 80), std::max(start.rows, 25));
    ViewStyle style;
    style.colour = colour;
    LeavingRows leaving(b);
    TerminalView view(b, start.cols, start.rows, style);
    leaving.view = &view;
    Behind behind(b.cols(), b.rows());
    // On a terminal shorter than the buffer the shell's lines leave with the view's moves.
    bool behind_valid = !over_shell || (start.cols >= b.cols() && start.rows >= b.rows());
    auto fits = [&](Size s) { return s.cols >= b.cols() && s.rows >= b.rows(); };
    const bool exact_scrollback = fits(start) && (later.cols == 0 || fits(later));
    if (over_shell) {
        shell_lines(rng, vt, behind);
        int cx = static_cast<int>(rng() % static_cast<unsigned>(start.cols));
        int cy = static_cast<int>(rng() % static_cast<unsigned>(start.rows));
        vt.write("\x1b[" + std::to_string(cy + 1) + ";" + std::to_string(cx + 1) + "H");
        b.set_cursor(cx, cy);
        view.start_over_screen(cx, cy);
    } else {
        view.repaint();
    }
    std::string out;
    TerminalView::enter(out);
    vt.write(out);

    std::vector<LeftRow> left_rows;  // every row that scrolled off, in order
    std::size_t framed_rows = 0;     // how many of them a frame has had the chance to send
    unsigned scrolls_seen = b.scroll_count();
    long now = 0;
    const int operations = 400;
    for (int op = 0; op < operations; ++op) {
        random_operation(rng, b);
        for (; scrolls_seen != b.scroll_count(); ++scrolls_seen) {
            const std::vector<Cell> &row = leaving.rows[left_rows.size()];
            const std::vector<bool> &never = leaving.never[left_rows.size()];
            std::vector<testvt::Shown> shell_row;
            if (behind_valid) shell_row = behind.scroll();
            LeftRow r;
            for (int x = 0; x < b.cols(); ++x) {
                const auto at = static_cast<std::size_t>(x);
                r.never_written.push_back(never[at]);
                r.glyphs += !never[at] ? platform::cp437_to_unicode(row[at].ch)
                            : behind_valid ? shell_row[static_cast<std::size_t>(x)].glyph
                                           : U'?';
            }
            left_rows.push_back(r);
        }
        if (later.cols > 0 && op == operations / 2) {
            vt.resize(later.cols, later.rows);
            view.resize(later.cols, later.rows);
            // The repaint overwrites every cell: what the program never wrote shows blank,
            // also in rows still to be sent to the scrollback.
            behind.clear();
            behind_valid = true;
            for (std::size_t k = framed_rows; k < left_rows.size(); ++k)
                for (std::size_t x = 0; x < left_rows[k].glyphs.size(); ++x)
                    if (left_rows[k].never_written[x]) left_rows[k].glyphs[x] = U' ';
        }
        if (rng() % 5 == 0 || op == operations - 1) {
            out.clear();
            now += TerminalView::kNoticeMs + 1;  // a notice lasts one frame
            view.frame(b, out, now);
            vt.write(out);
            framed_rows = left_rows.size();
            if (!colour) {
                ASSERT_FALSE(has_colour(out)) << "no colour is sent: " << out;
            }
            ASSERT_FALSE(has_black_background(out)) << out;
            ASSERT_FALSE(clears_or_scrolls(out)) << out;
            std::string diff = compare(vt, b, view, behind_valid ? &behind : nullptr, colour);
            ASSERT_EQ(diff, "") << "seed " << seed << ", operation " << op << ", terminal "
                                << vt.cols() << "x" << vt.rows();
            if (exact_scrollback) {
                ASSERT_EQ(vt.scrollback().size(), left_rows.size()) << "seed " << seed << ", operation " << op;
                for (std::size_t k = 0; k < left_rows.size(); ++k) {
                    if (left_rows[k].glyphs.find(U'?') != std::u32string::npos) continue;
                    ASSERT_TRUE(vt.scrollback()[k].compare(0, left_rows[k].glyphs.size(), left_rows[k].glyphs) == 0)
                        << "seed " << seed << ", operation " << op << ", scrollback row " << k << " is \""
                        << text_of(vt.scrollback()[k]) << "\"";
                }
            }
        }
    }
    out.clear();
    view.final_frame(b, out);
    view.hand_back(b, out);
    ASSERT_FALSE(has_black_background(out)) << out;
    vt.write(out);
    for (const std::u32string &row : vt.scrollback())
        ASSERT_EQ(text_of(row).find("Needs"), std::string::npos) << "seed " << seed;
    for (int y = 0; y < vt.rows(); ++y)
        ASSERT_EQ(row_text(vt, y).rfind(" Needs", 0), std::string::npos) << "seed " << seed;
}

TEST(TerminalView, ShowsTheBufferFaithfullyOnAnEqualTerminal) {
    for (unsigned seed = 1; seed <= 40; ++seed) run_faithfulness(seed, {80, 25}, {0, 0}, false, true);
}

TEST(TerminalView, ShowsTheBufferFaithfullyOverAShellsLines) {
    for (unsigned seed = 100; seed <= 140; ++seed) run_faithfulness(seed, {80, 25}, {0, 0}, true, true);
    for (unsigned seed = 200; seed <= 220; ++seed) run_faithfulness(seed, {100, 30}, {0, 0}, true, true);
}

TEST(TerminalView, ShowsTheBufferFaithfullyAfterAResize) {
    struct Case {
        Size start, later;
    } cases[] = {
        {{80, 25}, {100, 40}},  // grows: the buffer keeps its size in the top-left corner
        {{80, 25}, {60, 20}},   // shrinks: clipped, the view follows the cursor
        {{120, 40}, {80, 25}},
        {{70, 20}, {80, 25}},   // starts smaller than the buffer
    };
    unsigned seed = 300;
    for (const Case &c : cases)
        for (int i = 0; i < 15; ++i) run_faithfulness(seed++, c.start, c.later, true, true);
}

TEST(TerminalView, ShowsTheBufferFaithfullyOnATerminalShorterThanTheBuffer) {
    for (unsigned seed = 400; seed <= 430; ++seed) run_faithfulness(seed, {80, 24}, {0, 0}, true, true);
}

TEST(TerminalView, SendsNoColourWhenAskedNotTo) {
    for (unsigned seed = 500; seed <= 510; ++seed) run_faithfulness(seed, {80, 25}, {0, 0}, true, false);
}

// A terminal and a buffer of 80 x 25 with the view started on a cleared screen.
struct Fixture {
    testvt::Screen vt{80, 25};
    ScreenBuffer b{80, 25};
    TerminalView view;
    explicit Fixture(ViewStyle style = ViewStyle{}) : view(b, 80, 25, style) {
        std::string out;
        TerminalView::enter(out);
        view.repaint();
        vt.write(out);
        frame();
    }
    std::string frame() {
        std::string out;
        view.frame(b, out, 0);
        vt.write(out);
        return out;
    }
    void print(const std::string &s) { b.write(s.data(), s.size()); }
};

TEST(TerminalView, ColoursMapToTheTerminalsOrderWithBrightForIntensity) {
    struct Case {
        std::uint16_t attr;
        const char *sgr;
    } cases[] = {
        {0x07, "\x1b[0m"},      // the console's default: the terminal's own colours
        {0x1E, "\x1b[93;44m"},  // yellow on blue
        {0x4F, "\x1b[97;41m"},  // white on red
        {0x0C, "\x1b[91;49m"},  // light red on black: the terminal's own background
        {0x09, "\x1b[94;49m"},  // light blue
        {0x03, "\x1b[36;49m"},  // cyan
        {0x0A, "\x1b[92;49m"},  // light green
        {0x00, "\x1b[30;49m"},  // black on black
        {0x70, "\x1b[30;47m"},  // black on light grey
        {0xF0, "\x1b[30;107m"}, // black on white
        {0x08, "\x1b[90;49m"},  // dark grey
        {0x5D, "\x1b[95;45m"},  // light magenta on magenta
    };
    for (const Case &c : cases) {
        Fixture f;
        f.b.set_attribute(0x12);  // something else first, so the change is visible
        f.print("x");
        f.frame();
        f.b.set_attribute(c.attr);
        f.print("y");
        std::string out = f.frame();
        EXPECT_NE(out.find(c.sgr), std::string::npos) << "attribute " << c.attr << " sent " << out;
        EXPECT_EQ(out.find("\x1b[1m"), std::string::npos) << "intensity is not bold";
        EXPECT_EQ(f.vt.at(1, 0).fg, c.attr & 15);
        EXPECT_EQ(f.vt.at(1, 0).bg, c.attr >> 4);
    }
}

TEST(TerminalView, AFrameSendsOnlyWhatChanged) {
    Fixture f;
    f.print("Hello, world");
    f.frame();
    EXPECT_EQ(f.frame(), "") << "nothing changed, nothing is sent";
    f.b.set_cursor(7, 0);
    f.print("W");
    std::string out = f.frame();
    EXPECT_NE(out.find('W'), std::string::npos);
    EXPECT_EQ(out.find_first_of("Helo,rd"), std::string::npos) << out;
    EXPECT_EQ(f.vt.at(7, 0).glyph, U'W');
    // Writing the same character again is no change at all.
    f.b.set_cursor(7, 0);
    f.print("W");
    EXPECT_EQ(f.frame(), "");
}

TEST(TerminalView, GlyphsAreUtf8OrAsciiLookAlikes) {
    const std::string box = "\xC9\xCD\xBB\xBA\x01\xB1\x84";
    {
        Fixture f;
        f.print(box);
        std::string out = f.frame();
        EXPECT_NE(out.find("\u2554\u2550\u2557\u2551\u263A\u2592\u00E4"), std::string::npos);
    }
    {
        ViewStyle ascii;
        ascii.utf8 = false;
        Fixture f(ascii);
        f.print(box);
        std::string out = f.frame();
        EXPECT_NE(out.find("+=+|@#a"), std::string::npos) << out;
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    }
    {
        // An eight-bit codeset shows what it has, the look-alikes stand in for the rest.
        struct Case {
            const char *codeset;
            std::string shown;
        } cases[] = {
            {"ISO-8859-1", "+=+|@#\xE4"},               // ä in Latin-1
            {"KOI8-R", "\xA5\xA0\xA8\xA1@\x91" "a"},  // KOI8-R's frames and shade
        };
        for (const Case &c : cases) {
            const platform::Codeset set = platform::codeset_named(c.codeset);
            ViewStyle style;
            style.utf8 = false;
            style.codeset = &set;
            Fixture f(style);
            f.print(box);
            std::string out = f.frame();
            EXPECT_NE(out.find(c.shown), std::string::npos) << c.codeset;
        }
    }
}

TEST(TerminalView, CursorShapeAndVisibilityFollowTheBuffer) {
    Fixture f;
    f.b.set_cursor_shape(25, false);
    EXPECT_NE(f.frame().find("\x1b[?25l"), std::string::npos);
    EXPECT_FALSE(f.vt.cursor_visible());
    f.b.set_cursor_shape(100, true);
    std::string out = f.frame();
    EXPECT_NE(out.find("\x1b[?25h"), std::string::npos);
    EXPECT_NE(out.find("\x1b[2 q"), std::string::npos) << "a solid cursor is a block";
    EXPECT_TRUE(f.vt.cursor_visible());
}

TEST(TerminalView, ManyCellsArePaintedWithTheCursorHidden) {
    Fixture f;
    f.b.set_cursor(10, 5);
    f.print("one");
    f.b.set_cursor(40, 20);
    f.print("two");
    std::string out = f.frame();
    ASSERT_EQ(out.rfind("\x1b[?25l", 0), 0u) << "hidden before painting: " << out;
    EXPECT_LT(out.find("two"), out.find("\x1b[?25h"));
    EXPECT_TRUE(f.vt.cursor_visible());
}

TEST(TerminalView, WholeBufferScrollsAreReplayedAsLineFeeds) {
    Fixture f;
    f.print("first\n");
    f.b.set_cursor(0, 24);
    f.print("last");
    f.frame();
    f.print("\nnew");
    std::string out = f.frame();
    EXPECT_NE(out.find("\n"), std::string::npos);
    EXPECT_EQ(out.find("last"), std::string::npos) << "moved rows are not repainted: " << out;
    EXPECT_EQ(f.vt.at(0, 23).glyph, U'l');
    EXPECT_EQ(f.vt.at(0, 24).glyph, U'n');
}

TEST(TerminalView, CellsNeverWrittenKeepWhatTheTerminalShowed) {
    testvt::Screen vt(80, 25);
    vt.write("$ ls\r\nfile-a  file-b\r\n$ ./prog\r\n");
    ScreenBuffer b(80, 25);
    b.set_cursor(0, 3);
    TerminalView view(b, 80, 25, ViewStyle{});
    view.start_over_screen(0, 3);
    b.write("Hello\n", 6);
    std::string out;
    view.frame(b, out, 0);
    vt.write(out);
    EXPECT_EQ(vt.at(0, 1).glyph, U'f');
    EXPECT_EQ(vt.at(2, 2).glyph, U'.');
    EXPECT_EQ(vt.at(0, 3).glyph, U'H');
    EXPECT_EQ(out.find("file"), std::string::npos);
}

// Where the terminal's cursor stands after the hand-back, for output that ends in
// different ways.
TEST(TerminalView, HandBackPutsTheCursorBelowTheOutput) {
    struct Case {
        int start_row;
        std::string text;
        int col, row;
        int text_row;  // where the text's first line ends up
        const char *what;
    } cases[] = {
        {3, "Hello\n", 0, 4, 3, "after a line end: on the next line"},
        {3, "Hello", 0, 4, 3, "inside a line: on the next line"},
        {3, "Hello\n\n\n", 0, 6, 3, "blank lines printed are kept"},
        {3, "", 0, 3, 3, "nothing written: where the cursor stood"},
        {24, "Hello", 0, 24, 23, "output on the last row scrolls once"},
        {23, "Hello\n", 0, 24, 23, "a line end onto the last row: no scroll"},
    };
    for (const Case &c : cases) {
        testvt::Screen vt(80, 25);
        vt.write("\x1b[" + std::to_string(c.start_row + 1) + "H");  // where the shell left it
        ScreenBuffer b(80, 25);
        b.set_cursor(0, c.start_row);
        TerminalView view(b, 80, 25, ViewStyle{});
        view.start_over_screen(0, c.start_row);
        std::string out;
        TerminalView::enter(out);
        b.write(c.text.data(), c.text.size());
        view.final_frame(b, out);
        view.hand_back(b, out);
        vt.write(out);
        EXPECT_EQ(vt.cursor_col(), c.col) << c.what;
        EXPECT_EQ(vt.cursor_row(), c.row) << c.what;
        if (!c.text.empty()) {
            EXPECT_EQ(vt.at(0, c.text_row).glyph, U'H') << c.what;
        }
        EXPECT_TRUE(vt.cursor_visible()) << c.what;
        EXPECT_NE(out.find("\x1b[?7h"), std::string::npos) << "autowrap back on: " << c.what;
    }
}

TEST(TerminalView, FullScreenProgramHandsBackBelowItsLastRow) {
    testvt::Screen vt(80, 25);
    ScreenBuffer b(80, 25);
    TerminalView view(b, 80, 25, ViewStyle{});
    view.repaint();
    b.set_attribute(0x1F);
    b.fill_character('#', 80 * 25, 0, 0);
    b.set_cursor(10, 5);
    std::string out;
    view.final_frame(b, out);
    view.hand_back(b, out);
    vt.write(out);
    EXPECT_EQ(vt.cursor_row(), 24);
    EXPECT_EQ(vt.at(0, 23).glyph, U'#');
    EXPECT_EQ(vt.at(0, 24).glyph, U' ');
    EXPECT_EQ(vt.at(0, 24).bg, 0) << "the new line has the terminal's own colours";
}

TEST(TerminalView, EmergencyHandBackRecoversFromAHalfSentSequence) {
    testvt::Screen vt(80, 25);
    ScreenBuffer b(80, 25);
    TerminalView view(b, 80, 25, ViewStyle{});
    view.repaint();
    std::string out;
    TerminalView::enter(out);
    b.write("one\ntwo", 7);
    view.frame(b, out, 0);
    vt.write(out + "\x1b[3");  // a frame cut short inside a sequence
    std::string bytes;
    view.emergency_hand_back(b, bytes);
    vt.write(bytes);
    EXPECT_EQ(vt.cursor_row(), 2);
    EXPECT_EQ(vt.cursor_col(), 0);
    EXPECT_EQ(vt.at(0, 1).glyph, U't');
    EXPECT_TRUE(vt.cursor_visible());
}

TEST(TerminalView, ShorterTerminalFollowsTheCursorAndShowsTheOutputAtTheEnd) {
    testvt::Screen vt(80, 24);
    ScreenBuffer b(80, 25);
    b.set_cursor(0, 23);
    vt.write("\x1b[23H$ ./prog\r\n");
    TerminalView view(b, 80, 24, ViewStyle{});
    view.start_over_screen(0, 23);
    std::string out;
    TerminalView::enter(out);
    b.write("one\ntwo\n", 8);  // the cursor goes to row 24, below the terminal's last
    view.frame(b, out, 0);
    vt.write(out);
    // As the terminal itself would have scrolled: the shell's line moved up with the output.
    EXPECT_EQ(view.top(), 1);
    EXPECT_EQ(vt.at(0, 20).glyph, U'$');
    EXPECT_EQ(vt.at(0, 21).glyph, U'o');
    EXPECT_EQ(vt.at(0, 22).glyph, U't');
    EXPECT_EQ(vt.cursor_row(), 23);
    out.clear();
    view.final_frame(b, out);
    view.hand_back(b, out);
    vt.write(out);
    EXPECT_EQ(vt.cursor_row(), 23);
    EXPECT_EQ(vt.at(0, 22).glyph, U't');
}

// Lines written between frames, as a program prints them: the terminal's scrollback and
// screen together hold every line once, in order, whatever the terminal's size and however
// many lines scroll within one frame.
TEST(TerminalView, EveryRowThatScrollsOffReachesTheScrollbackInOrder) {
    struct Case {
        Size terminal;
        int lines, per_frame;
        Size grown;  // the terminal grows to this after the start, when given
        const char *what;
    } cases[] = {
        {{80, 25}, 100, 1, {0, 0}, "a frame per line"},
        {{80, 25}, 100, 100, {0, 0}, "all lines in one frame"},
        {{80, 25}, 1000, 37, {0, 0}, "many screens"},
        {{80, 24}, 100, 7, {0, 0}, "a terminal one row short"},
        {{60, 20}, 100, 13, {0, 0}, "a smaller terminal"},
        {{60, 20}, 100, 100, {0, 0}, "a smaller terminal, one frame"},
        {{80, 25}, 100, 9, {100, 40}, "a terminal grown taller and wider than the buffer"},
    };
    for (const Case &c : cases) {
        testvt::Screen vt(c.terminal.cols, c.terminal.rows);
        ScreenBuffer b(std::max(c.terminal.cols, 80), std::max(c.terminal.rows, 25));
        TerminalView view(b, c.terminal.cols, c.terminal.rows, ViewStyle{});
        view.repaint();
        std::string out;
        TerminalView::enter(out);
        if (c.grown.cols > 0) {
            vt.resize(c.grown.cols, c.grown.rows);
            view.resize(c.grown.cols, c.grown.rows);
        }
        std::vector<std::string> expected;
        for (int i = 1; i <= c.lines; ++i) {
            expected.push_back("line " + std::to_string(i));
            const std::string line = expected.back() + "\n";
            b.write(line.data(), line.size());
            if (i % c.per_frame == 0 || i == c.lines) {
                view.frame(b, out, i);
                vt.write(out);
                out.clear();
            }
        }
        view.final_frame(b, out);
        view.hand_back(b, out);
        vt.write(out);
        EXPECT_EQ(reachable_lines(vt), expected) << c.what;
    }
}

// What must add nothing to the scrollback: a repaint (Ctrl-L, a resize, coming back after
// a stop) overwrites the cells in place, and a block move of the console layer is no scroll.
TEST(TerminalView, RepaintsAndBlockMovesAddNothingToTheScrollback) {
    struct Case {
        const char *what;
        void (*act)(TerminalView &, ScreenBuffer &, testvt::Screen &, std::string &);
    } cases[] = {
        {"Ctrl-L", [](TerminalView &v, ScreenBuffer &, testvt::Screen &, std::string &) { v.repaint(); }},
        {"a resize", [](TerminalView &v, ScreenBuffer &, testvt::Screen &vt, std::string &) {
             vt.resize(90, 30);
             v.resize(90, 30);
         }},
        {"coming back after a stop", [](TerminalView &v, ScreenBuffer &b, testvt::Screen &vt, std::string &out) {
             v.final_frame(b, out);
             v.hand_back(b, out);
             vt.write(out + "$ fg\r\n");  // the shell's line while it had the terminal
             out.clear();
             TerminalView::enter(out);
             v.repaint();
         }},
        {"a line deleted by a block move", [](TerminalView &, ScreenBuffer &b, testvt::Screen &, std::string &) {
             b.scroll(Rect{0, 1, b.cols() - 1, b.rows() - 1}, nullptr, 0, 0, Cell{' ', 0x1F});
         }},
        {"a line inserted by a block move", [](TerminalView &, ScreenBuffer &b, testvt::Screen &, std::string &) {
             b.scroll(Rect{0, 0, b.cols() - 1, b.rows() - 2}, nullptr, 0, 1, Cell{' ', 0x1F});
         }},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.b.set_attribute(0x1F);
        f.b.fill_character(' ', 80 * 25, 0, 0);
        f.b.fill_attribute(0x1F, 80 * 25, 0, 0);
        for (int i = 0; i < 30; ++i) f.print("row " + std::to_string(i) + "\n");  // six scroll off
        f.frame();
        ASSERT_EQ(f.vt.scrollback().size(), 6u) << c.what;
        std::string out;
        c.act(f.view, f.b, f.vt, out);
        f.vt.write(out);
        const std::size_t before = f.vt.scrollback().size();
        out = f.frame();
        EXPECT_EQ(f.vt.scrollback().size(), before) << c.what;
        EXPECT_FALSE(clears_or_scrolls(out)) << c.what << ": " << out;
        EXPECT_EQ(compare(f.vt, f.b, f.view, nullptr), "") << c.what;
    }
}

// A full-screen program on a terminal smaller than the buffer: the view follows the cursor
// down and sideways and back (up and down as little as it can, sideways as far left as it
// can), painting in place, and nothing reaches the scrollback.
TEST(TerminalView, ASmallWindowFollowsTheCursorInPlace) {
    testvt::Screen vt(60, 20);
    ScreenBuffer b(80, 25);
    TerminalView view(b, 60, 20, ViewStyle{});
    view.repaint();
    for (int y = 0; y < 25; ++y) {
        b.set_cursor(0, y);
        std::string row;
        for (int x = 0; x < 80; ++x) row += static_cast<char>('a' + (x + y) % 26);
        b.write(row.data(), row.size());
    }
    struct Step {
        int x, y;  // where the cursor goes
        int left, top;
    } steps[] = {{2, 1, 0, 0}, {70, 23, 11, 4}, {65, 10, 6, 4}, {5, 2, 0, 2}, {79, 24, 20, 5}, {0, 0, 0, 0}};
    long now = 0;
    for (const Step &s : steps) {
        b.set_cursor(s.x, s.y);
        std::string out;
        view.frame(b, out, now += TerminalView::kNoticeMs);
        vt.write(out);
        EXPECT_EQ(view.left(), s.left) << s.x << "," << s.y;
        EXPECT_EQ(view.top(), s.top) << s.x << "," << s.y;
        EXPECT_EQ(compare(vt, b, view, nullptr), "") << s.x << "," << s.y;
        EXPECT_TRUE(vt.scrollback().empty()) << s.x << "," << s.y;
    }
}

// The notice on the last row of a small terminal: it names the size needed and the size
// there is, and goes after three seconds, at the next key, or when the window is large
// enough; then the row shows what the program wrote there.
TEST(TerminalView, TheSizeNoticeNamesBothSizesAndGoes) {
    struct Case {
        Size terminal;
        const char *have;
        bool colour;  // the notice's reverse video never stays on the program's cells
    } cases[] = {{{60, 20}, "60 x 20", true}, {{80, 24}, "80 x 24", true}, {{40, 10}, "40 x 10", true},
                 {{60, 20}, "60 x 20", false},
                 {{24, 8}, "24x8", true}, {{24, 8}, "24x8", false},  // the short form
                 {{12, 8}, "12x8", true}};  // the short form without blanks fills the row
    for (const Case &c : cases) {
        testvt::Screen vt(c.terminal.cols, c.terminal.rows);
        ScreenBuffer b(80, 25);
        ViewStyle style;
        style.colour = c.colour;
        TerminalView view(b, c.terminal.cols, c.terminal.rows, style);
        view.repaint();
        b.set_attribute(0x1E);
        b.fill_character('#', 80 * 25, 0, 0);  // a framed screen: output everywhere
        b.fill_attribute(0x1E, 80 * 25, 0, 0);
        b.set_cursor(1, 1);
        auto frame = [&](long now) {
            std::string out;
            view.frame(b, out, now);
            vt.write(out);
            return out;
        };
        const int last = c.terminal.rows - 1;

        frame(1000);
        const std::string notice = row_text(vt, last);
        EXPECT_TRUE(view.notice_shown()) << c.have;
        EXPECT_TRUE(notice.find("80 x 25") != std::string::npos || notice.find("80x25") != std::string::npos)
            << notice;
        EXPECT_NE(notice.find(c.have), std::string::npos) << notice;
        EXPECT_EQ(view.notice_due_in_ms(2000), 2000) << c.have;
        view.repaint();  // Ctrl-L while the notice shows
        frame(1001);
        EXPECT_EQ(compare(vt, b, view, nullptr, c.colour), "") << c.have;
        frame(3999);
        EXPECT_TRUE(view.notice_shown()) << "still within three seconds: " << c.have;
        frame(4000);
        EXPECT_FALSE(view.notice_shown()) << c.have;
        EXPECT_EQ(view.notice_due_in_ms(4000), -1);
        EXPECT_EQ(compare(vt, b, view, nullptr, c.colour), "") << c.have;

        vt.resize(c.terminal.cols, c.terminal.rows);
        view.resize(c.terminal.cols, c.terminal.rows);
        frame(5000);
        EXPECT_TRUE(view.notice_shown()) << "again after a resize: " << c.have;
        view.key_arrived();
        EXPECT_EQ(view.notice_due_in_ms(5001), 0) << "a frame is due at once";
        frame(5001);
        EXPECT_FALSE(view.notice_shown()) << "gone with a key: " << c.have;
        EXPECT_EQ(compare(vt, b, view, nullptr, c.colour), "") << c.have;

        vt.resize(c.terminal.cols, c.terminal.rows);
        view.resize(c.terminal.cols, c.terminal.rows);
        frame(6000);
        vt.resize(80, 25);
        view.resize(80, 25);
        frame(6001);
        EXPECT_FALSE(view.notice_shown()) << "the window is large enough: " << c.have;
        EXPECT_EQ(compare(vt, b, view, nullptr, c.colour), "") << c.have;
        EXPECT_EQ(view.top(), 0);
        EXPECT_EQ(view.left(), 0);
    }
}

TEST(TerminalView, NoNoticeWhileEverythingWrittenCanBeSeen) {
    testvt::Screen vt(60, 20);
    ScreenBuffer b(80, 25);
    TerminalView view(b, 60, 20, ViewStyle{});
    view.repaint();
    b.write("short lines\nonly on top\n", 24);
    std::string out;
    view.frame(b, out, 0);
    EXPECT_FALSE(view.notice_shown());
    // Lines that scrolled into the terminal's scrollback can be seen there.
    for (int i = 0; i < 40; ++i) b.write("more\n", 5);
    view.frame(b, out, 10);
    EXPECT_FALSE(view.notice_shown());
    // A line longer than the window is not.
    b.write(std::string(70, 'x').c_str(), 70);
    b.write("\n", 1);
    view.frame(b, out, 20);
    EXPECT_TRUE(view.notice_shown());
}

// The notice never reaches the scrollback, the final frame or an emergency hand-back.
TEST(TerminalView, TheNoticeNeverStays) {
    struct Case {
        const char *what;
        bool emergency;
    } cases[] = {{"a normal end", false}, {"a signal", true}};
    for (const Case &c : cases) {
        testvt::Screen vt(60, 20);
        ScreenBuffer b(80, 25);
        TerminalView view(b, 60, 20, ViewStyle{});
        view.repaint();
        b.set_attribute(0x1A);
        b.fill_character('=', 80 * 25, 0, 0);
        b.fill_attribute(0x1A, 80 * 25, 0, 0);
        std::string out;
        view.frame(b, out, 0);
        vt.write(out);
        ASSERT_TRUE(view.notice_shown()) << c.what;
        b.set_cursor(0, 24);
        for (int i = 0; i < 30; ++i) b.write("scrolling\n", 10);
        out.clear();
        view.frame(b, out, 100);
        vt.write(out);
        EXPECT_FALSE(vt.scrollback().empty()) << c.what;
        out.clear();
        if (c.emergency) {
            view.emergency_hand_back(b, out);
        } else {
            view.final_frame(b, out);
            view.hand_back(b, out);
        }
        vt.write(out);
        for (const std::u32string &row : vt.scrollback())
            EXPECT_EQ(text_of(row).find("Needs"), std::string::npos) << c.what;
        for (int y = 0; y < vt.rows(); ++y)
            EXPECT_EQ(row_text(vt, y).find("Needs"), std::string::npos) << c.what << ", row " << y;
        EXPECT_FALSE(has_black_background(out)) << c.what;
    }
}

TEST(TerminalView, AtMostOneBellPerFrame) {
    Fixture f;
    f.print("\a\a\a");
    std::string out = f.frame();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 1) << out;
    EXPECT_EQ(f.frame().find('\a'), std::string::npos) << "rung once";
}

// Numbers in sequences at every change in their count of digits: wide windows have columns
// past 99, bright backgrounds are 100-107.
TEST(EscapeCodes, NumbersKeepEveryDigit) {
    namespace esc = platform::esc;
    struct Case {
        std::string bytes, want;
    };
    auto to = [](int col, int row) {
        std::string s;
        esc::cursor_to(s, col, row);
        return s;
    };
    auto right = [](int n) {
        std::string s;
        esc::cursor_relative(s, n, esc::kRight);
        return s;
    };
    auto colours = [](int fg, int bg) {
        std::string s;
        esc::colours(s, fg, bg);
        return s;
    };
    const Case cases[] = {
        {to(0, 0), "\x1b[H"},          {to(8, 9), "\x1b[10;9H"},     {to(99, 98), "\x1b[99;100H"},
        {to(999, 0), "\x1b[1;1000H"},  {right(1), "\x1b[C"},         {right(10), "\x1b[10C"},
        {right(100), "\x1b[100C"},     {colours(7, 0), "\x1b[37;49m"}, {colours(15, 12), "\x1b[97;104m"},
    };
    for (const Case &c : cases) EXPECT_EQ(c.bytes, c.want);
}

}  // namespace
