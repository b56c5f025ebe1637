// The terminal's answers at start-up: a cursor position report fenced by a device-
// attributes reply. Told apart from keys typed meanwhile, which are kept as input.
#ifndef PLATFORM_CURSOR_REPORT_H
#define PLATFORM_CURSOR_REPORT_H

#include <cstddef>
#include <string>

#include "platform/api.h"

namespace platform {

class PLATFORM_API CursorReport {
public:
    // Bytes read from the terminal after the two requests went out.
    void feed(const char *data, std::size_t len);
    void feed(const std::string &bytes) { feed(bytes.data(), bytes.size()); }
    // The device-attributes reply has come: nothing more is awaited.
    bool complete() const { return complete_; }
    // Gives up waiting: bytes of an unfinished sequence count as typed keys.
    void finish();

    bool has_position() const { return has_position_; }
    int col() const { return col_; }  // 0-based
    int row() const { return row_; }  // 0-based
    // Everything else that arrived: keys typed ahead, in order.
    const std::string &typed_ahead() const { return typed_; }

private:
    void parse();

    std::string unparsed_;
    std::string typed_;
    bool complete_ = false;
    bool has_position_ = false;
    int col_ = 0, row_ = 0;
};

}  // namespace platform

#endif
