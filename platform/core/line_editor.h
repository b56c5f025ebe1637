// Line input on a console: the keys of one line edited in place and echoed through the
// screen buffer, with the lines entered earlier in the run kept for recall.
#ifndef PLATFORM_LINE_EDITOR_H
#define PLATFORM_LINE_EDITOR_H

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "core/key_decoder.h"
#include "core/screen_buffer.h"

namespace platform {

// Where the line editor takes its keys from and tells that the echo changed the buffer.
class LineKeys {
public:
    virtual ~LineKeys() = default;
    // The next key; false at end of input.
    virtual bool next(Key &key) = 0;
    // The echo changed the screen buffer.
    virtual void echoed() {}
};

// The longest line the editor takes; a key that would make it longer rings the bell.
constexpr std::size_t kLongestLine = 4096;

// The lines entered earlier in the run, oldest first; kept in memory only.
class LineHistory {
public:
    // Keeps `line` as the newest, unless it is empty or the same as the newest.
    void add(const std::string &line);
    std::size_t size() const { return lines_.size(); }
    const std::string &at(std::size_t i) const { return lines_[i]; }

private:
    static constexpr std::size_t kKept = 200;  // the oldest go beyond this
    std::deque<std::string> lines_;
};

// One line being edited. Text keys go in at the cursor (typed or pasted, Tab and the glyphs
// below 32 included); Left/Right, Home/End (Ctrl-A/E), Backspace, Delete, Insert (overwrite,
// with a block cursor), Up/Down (history), Escape and Ctrl-U (clear), Ctrl-K (cut to the
// end), Ctrl-W (erase the word before the cursor) and Ctrl-D (delete at the cursor; end of
// input on an empty line) edit. Pasted control keys other than Enter do nothing.
//
// With an echo buffer, the line shows from the cursor position the buffer had when editing
// began, wrapping at the buffer's width; the buffer's cursor always stands on the editor's
// cursor, scrolling the buffer up (as output would) or down to keep it there.
class LineEditor {
public:
    enum Result { kEditing, kEntered, kEnded };

    // `echo` and `history` may be null (no echo, no recall).
    LineEditor(ScreenBuffer *echo, LineHistory *history, std::size_t longest = kLongestLine);
    ~LineEditor();
    LineEditor(const LineEditor &) = delete;
    LineEditor &operator=(const LineEditor &) = delete;

    // Acts on one key. kEntered: Enter ended the line (now in history, the echo's cursor on
    // the row below it). kEnded: Ctrl-D on an empty line. After either, keys are ignored.
    Result key(const Key &key);
    // The keys stopped coming: the cursor shape goes back to what it was. Safe to repeat.
    void finish();

    const std::string &line() const { return line_; }
    std::size_t cursor() const { return pos_; }
    bool overwriting() const { return overwrite_; }

    // Where the editor holds the echo's cursor: the buffer cell of the cursor, from the
    // line's own layout. Meaningful with an echo only.
    int cursor_col() const;
    int cursor_row() const;
    // The buffer row the line starts on (negative once it scrolled off the top) and its
    // column.
    int origin_row() const { return origin_row_; }
    int origin_col() const { return origin_col_; }

private:
    Result insert(std::uint8_t code);
    Result control_key(int code);
    Result two_code_key(int second);
    Result enter();
    void erase(std::size_t from, std::size_t to);
    void replace_line(const std::string &text);
    void move_to(std::size_t pos);
    void recall(bool older);
    void ring_at_limit();

    void refresh(std::size_t from);
    void lay_out(std::size_t from);
    bool keep_cursor_in_view();
    void scroll_up(int rows);
    void scroll_down(int rows);
    void draw(std::size_t from);
    void paint(long offset, std::uint8_t code);
    void show_cursor_shape();

    ScreenBuffer *echo_;
    LineHistory *history_;
    std::size_t longest_;
    std::string line_;
    std::size_t pos_ = 0;
    bool overwrite_ = false;
    bool rang_ = false;     // the bell rang at the limit; it rings again once below it
    bool done_ = false;
    std::size_t recalled_;  // the history entry shown; history size: the line being typed
    std::string draft_;     // the line being typed while an older one is shown

    // The echo's layout: offsets_[i] is the cell where character i starts, counted from
    // the start of the origin row (offsets_[size] is where the line ends).
    std::vector<long> offsets_;
    int origin_row_ = 0, origin_col_ = 0;
    // The lowest the origin row has been: the rows above it, as far up as that, have gone
    // to the terminal's history once already.
    int lowest_origin_ = 0;
    long drawn_end_ = 0;    // cells before this may still show the line's earlier text
    int shape_size_ = 0;    // the cursor shape the program had
    bool shape_visible_ = true;
};

// Reads one line into `line` through a LineEditor. Returns true with the line and '\n' when
// Enter ends it, true with the line alone when the input ends inside it, and false (line
// empty) when the input ends before anything was typed or Ctrl-D ends it.
bool edit_line(LineKeys &keys, ScreenBuffer *echo, LineHistory *history, std::string &line,
               std::size_t longest = kLongestLine);

}  // namespace platform

#endif
