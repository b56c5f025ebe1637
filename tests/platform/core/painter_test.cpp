// The painter on its own against libvterm: a row brought to the wanted picture sends only
// the cells that differ, leaves cells the program never wrote as the terminal shows them,
// and the line feed on the last row moves the terminal's rows and the painter's copy alike.
#include "core/painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/escape_codes.h"
#include "core/glyph_table.h"
#include "vterm_screen.h"

using platform::Painter;
using platform::Want;

namespace {

constexpr int kCols = 20, kRows = 3;
constexpr std::uint16_t kGrey = 0x07;

// A row of `text` in one pen, blanks after it; cells marked '~' are kept as they are.
std::vector<Want> row_of(const std::string &text, std::uint16_t pen = kGrey) {
    std::vector<Want> row(kCols, Want{' ', pen, false});
    for (std::size_t i = 0; i < text.size() && i < row.size(); ++i) {
        if (text[i] == '~') {
            row[i].keep = true;
        } else {
            row[i].glyph = static_cast<std::uint8_t>(text[i]);
        }
    }
    return row;
}

struct PainterTest : ::testing::Test {
    platform::GlyphTable glyphs = platform::make_glyph_table(platform::ViewStyle{});
    Painter painter{kCols, kRows, glyphs, true};
    testvt::Screen vt{kCols, kRows};

    PainterTest() { vt.write(platform::esc::kAutowrapOff); }
    std::string paint(int y, const std::vector<Want> &row) {
        std::string out;
        painter.paint_row(out, y, row.data());
        vt.write(out);
        return out;
    }
    std::string text(int y) const {
        std::string s;
        for (int x = 0; x < kCols; ++x) s += static_cast<char>(vt.at(x, y).glyph);
        return s;
    }
};

TEST_F(PainterTest, AnUnknownTerminalGetsEveryCellThenOnlyWhatChanged) {
    vt.write("garbage garbage garb");
    painter.forget();
    paint(0, row_of("Hello"));
    EXPECT_EQ(text(0), "Hello               ") << "every cell painted, the blanks too";
    EXPECT_EQ(paint(0, row_of("Hello")), "") << "nothing differs, nothing is sent";
    const std::string out = paint(0, row_of("Hallo"));
    EXPECT_EQ(text(0), "Hallo               ");
    EXPECT_EQ(out.find_first_of("Hlo"), std::string::npos) << "only the changed cell: " << out;
}

TEST_F(PainterTest, CellsToKeepShowWhatTheTerminalShowed) {
    vt.write("$ prompt");
    painter.start_over(8, 0);
    paint(0, row_of("~~~~~~~~ x"));
    EXPECT_EQ(text(0), "$ prompt x          ");
}

TEST_F(PainterTest, PensBecomeTheTerminalsColours) {
    painter.forget();
    paint(1, row_of("ab", 0x1E));  // yellow on blue
    EXPECT_EQ(vt.at(0, 1).fg, 0xE);
    EXPECT_EQ(vt.at(0, 1).bg, 0x1);
    const std::string out = paint(1, row_of("ab", 0x4F));  // same glyphs, new colours
    EXPECT_EQ(vt.at(1, 1).fg, 0xF);
    EXPECT_EQ(vt.at(1, 1).bg, 0x4);
    EXPECT_NE(out.find('b'), std::string::npos) << "a new pen repaints the cell";
}

TEST_F(PainterTest, ALineFeedAtTheBottomMovesTheCopyWithTheRows) {
    painter.forget();
    paint(0, row_of("one"));
    paint(1, row_of("two"));
    paint(2, row_of("three"));
    std::string out;
    painter.line_feed_at_bottom(out);
    vt.write(out);
    ASSERT_EQ(vt.scrollback_text().size(), 1u);
    EXPECT_EQ(vt.scrollback_text()[0].substr(0, 3), "one");
    EXPECT_EQ(text(0).substr(0, 3), "two");
    EXPECT_EQ(paint(0, row_of("two")), "") << "the copy moved up too";
    EXPECT_EQ(paint(1, row_of("three")), "");
    paint(2, row_of("four"));
    EXPECT_EQ(text(2).substr(0, 4), "four");
}

}  // namespace
