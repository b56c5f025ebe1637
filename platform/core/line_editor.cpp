// The line editor: edits one line of keys and keeps its echo in the screen buffer true,
// including erasing characters whose echo wrapped onto the next row or scrolled.
#include "core/line_editor.h"

#include <vector>

namespace platform {

namespace {

constexpr int kEnter = 13, kBackspace = 8, kEscape = 27, kCtrlD = 4, kCtrlU = 21, kBell = 7;

// Where one echoed character went: its column, and its row counted with the buffer's
// scrolls so it is found again after the echo scrolled.
struct EchoPlace {
    int x;
    unsigned row;
};

void erase_last(ScreenBuffer *echo, std::vector<EchoPlace> &places) {
    if (places.empty()) return;
    EchoPlace p = places.back();
    places.pop_back();
    if (!echo) return;
    int y = static_cast<int>(p.row - echo->scroll_count());
    if (y < 0 || y >= echo->rows()) return;  // scrolled out of the buffer
    echo->set_cursor(p.x, y);
    echo->put(' ');
    echo->set_cursor(p.x, y);
}

}  // namespace

bool edit_line(LineKeys &keys, ScreenBuffer *echo, std::string &line, std::size_t longest) {
    line.clear();
    std::vector<EchoPlace> places;
    Key key;
    while (keys.next(key)) {
        if (key.kind == Key::kTwoCode) continue;  // arrows and function keys do not edit here
        const int c = key.code;
        if (key.kind == Key::kText) {
            if (c < 32 && c != '\t') continue;  // glyphs of control codes are not echoed yet
        } else if (c != kEnter && c != kCtrlD && c != kBackspace && c != kEscape && c != kCtrlU) {
            continue;  // other control keys are not part of a line
        }
        if (c == kEnter) {
            line += '\n';
            if (echo) {
                echo->put('\n');
                keys.echoed();
            }
            return true;
        }
        if (c == kCtrlD) {
            if (line.empty()) return false;
            continue;
        }
        if (c == kBackspace || c == kEscape || c == kCtrlU) {
            do {
                if (line.empty()) break;
                line.pop_back();
                erase_last(echo, places);
            } while (c != kBackspace);
            if (echo) keys.echoed();
            continue;
        }
        if (line.size() >= longest) {
            if (echo) echo->put(kBell);
            keys.echoed();
            continue;
        }
        line += static_cast<char>(c);
        if (echo) {
            // A pending wrap resolves on this character: it lands at the next row's start.
            if (echo->wrap_pending()) {
                echo->put('\r');
                echo->put('\n');
            }
            places.push_back(EchoPlace{echo->cursor_x(),
                                       static_cast<unsigned>(echo->cursor_y()) + echo->scroll_count()});
            echo->put(static_cast<std::uint8_t>(c));
            keys.echoed();
        }
    }
    return !line.empty();
}

}  // namespace platform
