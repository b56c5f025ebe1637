// The line editor with any keys, over several reads sharing one history, on an echo buffer
// of any size from any cursor position. After every key: the line, its cursor, overwrite
// mode and the bells are what a plain model of the keys makes of them; the buffer's cursor
// is exactly where the editor holds it, and that is where the line's own layout (Tabs to
// the next stop, wrapping at the buffer's width) puts the cursor; every cell of the line
// still in the buffer shows its character, and what the line no longer covers is blank.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "check.h"
#include "core/line_editor.h"
#include "platform/key_codes.h"

using platform::Key;
using platform::LineEditor;
using platform::ScreenBuffer;

namespace {

// The keys' meaning, written as plainly as possible.
struct Model {
    std::size_t longest = 0;
    std::string line;
    std::size_t pos = 0;
    bool overwrite = false;
    bool rang = false;
    int bells = 0;
    std::deque<std::string> history;
    std::size_t shown = 0;  // history entry shown; history.size(): the line being typed
    std::string draft;

    void start() {
        line.clear();
        pos = 0;
        overwrite = false;
        rang = false;
        shown = history.size();
    }
    void set(const std::string &text) {
        line = text.substr(0, longest);
        pos = line.size();
        if (line.size() < longest) rang = false;
    }
    void cut(std::size_t from, std::size_t to) {
        line.erase(from, to - from);
        if (line.size() < longest) rang = false;
    }
    // LineEditor::Result of the key.
    LineEditor::Result key(const Key &k) {
        // Text keys come first, so a pasted character is typed like any other; a text key with
        // code 0 changes nothing.
        if (k.kind == Key::kText) {
            if (k.code == 0) return LineEditor::kEditing;
            // In overwrite mode a character replaces the one under the cursor, but at the line's
            // end it falls through to inserting, limited by `longest` like any insert.
            if (overwrite && pos < line.size()) {
                line[pos++] = static_cast<char>(k.code);
            } else if (line.size() < longest) {
                line.insert(line.begin() + static_cast<long>(pos++), static_cast<char>(k.code));
            } else if (!rang) {
                rang = true;
                ++bells;
            }
            return LineEditor::kEditing;
        }
        // Code 13 is handled before the `pasted` test, so a pasted 13 still ends the read with
        // kEntered.
        if (k.kind == Key::kControl && k.code == 13) {
            pos = line.size();  // the echo ends below the whole line
            // Empty lines and exact repeats of the newest entry are not added; older duplicates
            // are kept, and past 200 entries the oldest is dropped.
            if (!line.empty() && (history.empty() || history.back() != line)) {
                history.push_back(line);
                if (history.size() > 200) history.pop_front();
            }
            return LineEditor::kEntered;
        }
        // Pasted keys other than text do nothing.
        if (k.pasted) return LineEditor::kEditing;
        // Control keys keep their code and extended-prefix keys become 1000 plus their second
        // code, so a second code of 72 gives 1072; function-prefix keys give -1 and reach the
        // default case.
        const int code = k.kind == Key::kControl ? k.code : k.code == keycode::kExtendedPrefix ? 1000 + k.second : -1;
        switch (code) {
        case 8: if (pos > 0) { --pos; cut(pos, pos + 1); } break;
        case 27: case 21: cut(0, line.size()); pos = 0; break;
        case 11: cut(pos, line.size()); break;
        // Deletes back to the start of the word before the cursor. For "ab cd  " with the cursor
        // at 7, the first loop stops at 5 and the second at 3, which leaves "ab " with the cursor
        // at 3.
        case 23: {
            std::size_t s = pos;
            while (s > 0 && (line[s - 1] == ' ' || line[s - 1] == '\t')) --s;
            while (s > 0 && line[s - 1] != ' ' && line[s - 1] != '\t') --s;
            cut(s, pos);
            pos = s;
            break;
        }
        case 1: case 1071: pos = 0; break;
        case 5: case 1079: pos = line.size(); break;
        // On an empty line code 4 ends the read with kEnded and leaves the line as it is;
        // otherwise it deletes the character under the cursor.
        case 4:
            if (line.empty()) return LineEditor::kEnded;
            if (pos < line.size()) cut(pos, pos + 1);
            break;
        case 1075: if (pos > 0) --pos; break;
        case 1077: if (pos < line.size()) ++pos; break;
        case 1083: if (pos < line.size()) cut(pos, pos + 1); break;
        case 1082: overwrite = !overwrite; break;
        // Stepping back from the line being typed first saves it in `draft`; at the oldest entry
        // the key does nothing.
        case 1072:
            if (shown > 0) {
                if (shown == history.size()) draft = line;
                set(history[--shown]);
            }
            break;
        // Stepping forward past the newest entry brings back `draft`, cut to `longest` by `set`
        // like any entry.
        case 1080:
            if (shown < history.size()) {
                ++shown;
                set(shown == history.size() ? draft : history[shown]);
            }
            break;
        default: break;
        }
        return LineEditor::kEditing;
    }
};

// The first byte picks the kind of key from its low four bits and, through its top two bits,
// whether it is pasted. Further bytes pick from the tables, so codes the model ignores, such as 2,
// 25, 31, 73 and 81, also get through.
Key next_key(FuzzedDataProvider &fdp) {
    static const std::uint8_t kEditing[] = {72, 80, 75, 77, 71, 79, 82, 83, 73, 81};
    static const std::uint8_t kControls[] = {1, 4, 5, 8, 11, 13, 21, 23, 27, 2, 25, 31};
    Key k;
    const std::uint8_t b = fdp.ConsumeIntegral<std::uint8_t>();
    // A key is pasted only when both top bits are set, that is when b is 192 or more.
    k.pasted = (b & 0x80) != 0 && (b & 0x40) != 0;
    switch (b % 16) {
    case 0: case 1: case 2:
        k.kind = Key::kTwoCode;
        k.code = keycode::kExtendedPrefix;
        k.second = kEditing[fdp.ConsumeIntegralInRange<int>(0, sizeof kEditing - 1)];
        break;
    case 3:
        k.kind = Key::kTwoCode;
        k.code = fdp.ConsumeBool() ? keycode::kFunctionPrefix : keycode::kExtendedPrefix;
        k.second = fdp.ConsumeIntegral<std::uint8_t>();
        break;
    case 4: case 5:
        k.kind = Key::kControl;
        k.code = kControls[fdp.ConsumeIntegralInRange<int>(0, sizeof kControls - 1)];
        break;
    case 6:
        k.kind = Key::kText;  // Tab and the glyphs below 32, typed as text
        k.code = fdp.ConsumeIntegralInRange<std::uint8_t>(0, 31);
        break;
    default:
        k.kind = Key::kText;
        // This keeps printable codes within 32 to 255. For example, b = 7 gives 32 + 49 = 81, and
        // b = 255 gives 32 + 1785 % 224 = 249.
        k.code = static_cast<std::uint8_t>(32 + (b * 7) % 224);
        break;
    }
    return k;
}

// Where the line's characters start, by the layout rule alone: from the origin column,
// one cell each, a Tab to the next multiple of 8 but not past the row's end.
std::vector<long> layout(const std::string &line, int origin_col, int cols) {
    // `at` holds one more entry than the line has characters; the last one is the cell just past
    // the line, where the cursor sits at the end. Cells are counted from the start of the origin
    // row, so cell / cols is the row offset and cell % cols the column.
    std::vector<long> at(line.size() + 1);
    long cell = origin_col;
    for (std::size_t i = 0; i < line.size(); ++i) {
        at[i] = cell;
        const long col = cell % cols;
        // A Tab at column 3 of 80 takes 5 cells and the next character lands at 8. With 10
        // columns, a Tab at column 8 takes 2 cells (min(16, 10) − 8) and the next character starts
        // the next row.
        cell += line[i] == '\t' ? std::min<long>((col / 8 + 1) * 8, cols) - col : 1;
    }
    at[line.size()] = cell;
    return at;
}

// `furthest` is the furthest end cell the line has reached during this read, so cells it once
// covered and has since given up must read as blanks.
void check_echo(const ScreenBuffer &echo, const LineEditor &editor, const Model &m,
                int origin_col, long &furthest) {
    const int cols = echo.cols(), rows = echo.rows();
    FUZZ_CHECK(echo.cursor_x() == editor.cursor_col() && echo.cursor_y() == editor.cursor_row(),
               "buffer cursor (%d,%d), editor's (%d,%d)", echo.cursor_x(), echo.cursor_y(),
               editor.cursor_col(), editor.cursor_row());
    FUZZ_CHECK(!echo.wrap_pending(), "a pending wrap while editing");
    FUZZ_CHECK(echo.cursor_x() >= 0 && echo.cursor_x() < cols && echo.cursor_y() >= 0 &&
                   echo.cursor_y() < rows,
               "cursor (%d,%d) outside the buffer", echo.cursor_x(), echo.cursor_y());
    FUZZ_CHECK(editor.origin_col() == origin_col, "origin column %d, not %d", editor.origin_col(),
               origin_col);
    const std::vector<long> at = layout(m.line, origin_col, cols);
    const int origin_row = editor.origin_row();
    // The origin row is asked of the editor each time, and rows worked out from it may fall
    // outside the buffer; those cells are skipped below.
    auto row_of = [&](long cell) { return origin_row + static_cast<int>(cell / cols); };
    FUZZ_CHECK(echo.cursor_x() == at[m.pos] % cols && echo.cursor_y() == row_of(at[m.pos]),
               "cursor (%d,%d), the layout puts character %zu at (%ld,%d)", echo.cursor_x(),
               echo.cursor_y(), m.pos, at[m.pos] % cols, row_of(at[m.pos]));
    for (std::size_t i = 0; i < m.line.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(m.line[i]);
        for (long cell = at[i]; cell < at[i + 1]; ++cell) {
            const int y = row_of(cell);
            if (y < 0 || y >= rows) continue;
            // A Tab shows a blank in every cell it spans.
            const auto shown = echo.at(static_cast<int>(cell % cols), y).ch;
            FUZZ_CHECK(shown == (code == '\t' ? ' ' : code), "character %zu shows %d, not %d", i,
                       shown, code);
        }
    }
    const long end = at[m.line.size()];
    for (long cell = end; cell < furthest; ++cell) {
        const int y = row_of(cell);
        if (y < 0 || y >= rows) continue;
        FUZZ_CHECK(echo.at(static_cast<int>(cell % cols), y).ch == ' ',
                   "cell %ld past the line's end %ld still shows %d", cell, end,
                   echo.at(static_cast<int>(cell % cols), y).ch);
    }
    furthest = std::max(furthest, end);
    // A size of 100 must be shown exactly when overwrite mode is on.
    FUZZ_CHECK((echo.cursor_size() == 100) == m.overwrite, "cursor size %d with overwrite %d",
               echo.cursor_size(), m.overwrite);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider fdp(data, size);
    // One input in eight runs the editor with no buffer, and then only the line's state is
    // compared with the model.
    const bool with_echo = fdp.ConsumeIntegralInRange<int>(0, 7) != 0;
    const int cols = fdp.ConsumeIntegralInRange<int>(1, 90);
    const int rows = fdp.ConsumeIntegralInRange<int>(1, 30);
    ScreenBuffer echo(cols, rows);
    echo.set_cursor(fdp.ConsumeIntegralInRange<int>(0, cols - 1),
                    fdp.ConsumeIntegralInRange<int>(0, rows - 1));
    // Writing into the last column leaves a pending wrap, so a read can start in that state.
    if (fdp.ConsumeBool()) echo.put('x');  // may leave a pending wrap
    Model m;
    // `longest` may be 0, in which case every text key is refused and only the first one rings.
    m.longest = fdp.ConsumeBool() ? platform::kLongestLine
                                  : fdp.ConsumeIntegralInRange<std::size_t>(0, 300);
    // The history outlives each editor, just as the model's `history` outlives each `start()`.
    platform::LineHistory history;

    // Each pass is one read with a fresh editor on the same buffer and history. It ends when the
    // model and editor agree on kEntered or kEnded, or when the input runs out.
    while (fdp.remaining_bytes() > 0) {
        ScreenBuffer *out = with_echo ? &echo : nullptr;
        LineEditor editor(out, &history, m.longest);
        m.start();
        const int origin_col = editor.origin_col();
        // Starting at 0 makes the first blank-cell check cover nothing until the line has reached
        // some end cell.
        long furthest = 0;
        // Bells are compared per key as the change in the buffer's count, so the model's count is
        // reset after each comparison.
        unsigned bells_seen = echo.bell_count();
        LineEditor::Result result = LineEditor::kEditing;
        while (result == LineEditor::kEditing && fdp.remaining_bytes() > 0) {
            const Key k = next_key(fdp);
            result = editor.key(k);
            // The model takes the same key after the editor, and every later check compares with
            // the state the model has reached.
            const LineEditor::Result expected = m.key(k);
            FUZZ_CHECK(result == expected, "result %d, expected %d", result, expected);
            FUZZ_CHECK(editor.line() == m.line, "line of %zu, expected %zu", editor.line().size(),
                       m.line.size());
            FUZZ_CHECK(editor.cursor() == m.pos, "cursor %zu, expected %zu", editor.cursor(), m.pos);
            FUZZ_CHECK(editor.overwriting() == m.overwrite, "overwrite %d", editor.overwriting());
            FUZZ_CHECK(m.line.size() <= m.longest, "line of %zu past %zu", m.line.size(), m.longest);
            if (!out) continue;
            FUZZ_CHECK(echo.bell_count() - bells_seen == static_cast<unsigned>(m.bells),
                       "bells differ from %d", m.bells);
            bells_seen = echo.bell_count();
            m.bells = 0;
            if (result == LineEditor::kEditing) {
                check_echo(echo, editor, m, origin_col, furthest);
            } else if (result == LineEditor::kEntered) {
                // The start of the row below the line's last character.
                FUZZ_CHECK(echo.cursor_x() == 0 && !echo.wrap_pending(), "cursor after Enter at %d",
                           echo.cursor_x());
                FUZZ_CHECK(echo.cursor_size() != 100, "a block cursor after the line");
                // The row above can only be looked at when the cursor is not on row 0. The line's
                // last character, or the last blank of a final Tab, must end that row.
                if (!m.line.empty() && echo.cursor_y() > 0) {
                    // The cell before the end entry is the last one the line occupies; for a final
                    // Tab it is the last cell the Tab spans.
                    const long last = layout(m.line, origin_col, cols)[m.line.size()] - 1;
                    const std::uint8_t code = static_cast<std::uint8_t>(m.line.back());
                    FUZZ_CHECK(echo.at(static_cast<int>(last % cols), echo.cursor_y() - 1).ch ==
                                   (code == '\t' ? ' ' : code),
                               "the row above the cursor does not end the line");
                }
            }
        }
    }
    return 0;
}
