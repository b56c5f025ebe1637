// Line input on a console: the keys of one line edited and echoed through the screen
// buffer, as the original console's line input did for scanf and gets.
#ifndef PLATFORM_LINE_EDITOR_H
#define PLATFORM_LINE_EDITOR_H

#include <cstddef>
#include <string>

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

// The longest line the editor takes; further keys ring the bell.
constexpr std::size_t kLongestLine = 4096;

// Reads one line into `line`: printable keys are added and echoed at the cursor,
// Backspace takes the last one back, Escape and Ctrl-U clear the line, Enter ends it with
// '\n' (echoed as a line end). Returns false when the input ends before anything was typed
// (Ctrl-D on an empty line, or the end of the terminal's input); a line cut short by the
// end of input comes back without '\n'. `echo` may be null (no echo).
bool edit_line(LineKeys &keys, ScreenBuffer *echo, std::string &line,
                            std::size_t longest = kLongestLine);

}  // namespace platform

#endif
