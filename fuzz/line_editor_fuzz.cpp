// The line editor with any keys, on an echo buffer of any size from any cursor position.
// Checks: the line is what the keys make of it (printable keys added up to the longest
// line, Backspace, Escape and Ctrl-U taking back, Enter ending it), it never grows past the
// longest line, the cursor stays inside the buffer, and while nothing scrolled the echo
// shows exactly the line, with the cursor right after it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "check.h"
#include "core/line_editor.h"

using platform::Key;
using platform::ScreenBuffer;

namespace {

class Keys : public platform::LineKeys {
public:
    Keys(const std::vector<Key> &keys, const ScreenBuffer *echo) : keys_(keys), echo_(echo) {}
    bool next(Key &key) override {
        if (next_ >= keys_.size()) return false;
        key = keys_[next_++];
        return true;
    }
    void echoed() override {
        if (!echo_) return;
        FUZZ_CHECK(echo_->cursor_x() >= 0 && echo_->cursor_x() < echo_->cols() &&
                       echo_->cursor_y() >= 0 && echo_->cursor_y() < echo_->rows(),
                   "echo cursor (%d,%d)", echo_->cursor_x(), echo_->cursor_y());
    }
    std::size_t used() const { return next_; }

private:
    const std::vector<Key> &keys_;
    const ScreenBuffer *echo_;
    std::size_t next_ = 0;
};

// The line the keys make, by the editor's rules as its interface states them; `ended`
// tells whether Enter (true) or the end of the keys came first, `result` what the editor
// must return.
std::string expected_line(const std::vector<Key> &keys, std::size_t longest, bool &result,
                          std::size_t &used) {
    std::string line;
    for (used = 0; used < keys.size();) {
        const Key k = keys[used++];
        if (k.kind == Key::kTwoCode) continue;
        if (k.code == 13) {
            result = true;
            return line + '\n';
        }
        if (k.code == 4) {
            if (line.empty()) {
                result = false;
                return line;
            }
            continue;
        }
        if (k.code == 8) {
            if (!line.empty()) line.pop_back();
            continue;
        }
        if (k.code == 27 || k.code == 21) {
            line.clear();
            continue;
        }
        if (k.code < 32 && !(k.kind == Key::kText && k.code == 9)) continue;
        if (line.size() < longest) line += static_cast<char>(k.code);
    }
    result = !line.empty();
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider fdp(data, size);
    const bool with_echo = fdp.ConsumeIntegralInRange<int>(0, 7) != 0;
    const int cols = fdp.ConsumeIntegralInRange<int>(1, 90);
    const int rows = fdp.ConsumeIntegralInRange<int>(1, 30);
    const int start_x = fdp.ConsumeIntegralInRange<int>(0, cols - 1);
    const int start_y = fdp.ConsumeIntegralInRange<int>(0, rows - 1);
    const std::size_t longest = fdp.ConsumeBool() ? platform::kLongestLine
                                                  : fdp.ConsumeIntegralInRange<std::size_t>(0, 300);
    std::vector<Key> keys;
    while (fdp.remaining_bytes() > 0) {
        Key k;
        std::uint8_t b = fdp.ConsumeIntegral<std::uint8_t>();
        // Mostly printable keys, and every editing key and odd code now and then.
        int code;
        switch (b % 16) {
        case 0: code = 8; break;
        case 1: code = fdp.ConsumeIntegral<std::uint8_t>(); break;
        case 2: code = fdp.ConsumeIntegral<std::uint8_t>(); k.kind = Key::kTwoCode; break;
        case 3: code = b % 3 == 0 ? 27 : b % 3 == 1 ? 21 : 4; break;
        case 4: code = b < 128 ? 13 : 'a'; break;
        default: code = 32 + (b * 7) % 224; break;
        }
        k.code = static_cast<std::uint8_t>(code);
        if (k.kind != Key::kTwoCode) k.kind = code < 32 ? Key::kControl : Key::kText;
        keys.push_back(k);
    }

    ScreenBuffer echo(cols, rows);
    echo.set_cursor(start_x, start_y);
    const unsigned scrolls = echo.scroll_count();
    Keys source(keys, with_echo ? &echo : nullptr);
    std::string line;
    const bool result = platform::edit_line(source, with_echo ? &echo : nullptr, line, longest);

    bool expected_result = false;
    std::size_t expected_used = 0;
    const std::string expected = expected_line(keys, longest, expected_result, expected_used);
    FUZZ_CHECK(line == expected, "line of %zu characters, expected %zu", line.size(), expected.size());
    FUZZ_CHECK(result == expected_result, "returned %d", result);
    FUZZ_CHECK(source.used() == expected_used, "took %zu keys, expected %zu", source.used(), expected_used);
    const bool entered = !line.empty() && line.back() == '\n';
    FUZZ_CHECK(line.size() <= longest + (entered ? 1 : 0), "line of %zu past %zu", line.size(), longest);

    if (!with_echo) return 0;
    FUZZ_CHECK(echo.cursor_x() >= 0 && echo.cursor_x() < cols && echo.cursor_y() >= 0 &&
                   echo.cursor_y() < rows,
               "cursor (%d,%d)", echo.cursor_x(), echo.cursor_y());
    if (echo.scroll_count() != scrolls) return 0;
    // Nothing scrolled: the echo is the line, character by character from the start.
    const std::string text = entered ? line.substr(0, line.size() - 1) : line;
    const std::size_t start = static_cast<std::size_t>(start_y) * cols + start_x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t at = start + i;
        FUZZ_CHECK(at < static_cast<std::size_t>(cols * rows), "echo past the buffer");
        const auto shown = echo.at(static_cast<int>(at % cols), static_cast<int>(at / cols)).ch;
        FUZZ_CHECK(shown == static_cast<std::uint8_t>(text[i]), "echo %zu shows %d, not %d", i,
                   shown, static_cast<std::uint8_t>(text[i]));
    }
    const std::size_t end = start + text.size();
    const std::size_t cursor = static_cast<std::size_t>(echo.cursor_y()) * cols + echo.cursor_x();
    if (entered) {
        // Enter moves to the start of a row below the line's last character.
        const std::size_t last_row = (text.empty() ? start : end - 1) / cols;
        FUZZ_CHECK(echo.cursor_x() == 0 && static_cast<std::size_t>(echo.cursor_y()) > last_row,
                   "cursor after Enter at (%d,%d), line's last row %zu", echo.cursor_x(),
                   echo.cursor_y(), last_row);
    } else if (echo.wrap_pending()) {
        FUZZ_CHECK(cursor + 1 == end && end % cols == 0, "pending wrap at %zu, line ends at %zu", cursor, end);
    } else {
        FUZZ_CHECK(cursor == end, "cursor at %zu, line ends at %zu", cursor, end);
    }
    return 0;
}
