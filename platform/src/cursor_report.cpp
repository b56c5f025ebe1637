// Start-up answers of the terminal: ESC [ row ; col R and ESC [ ? ... c picked out of
// the input, everything else kept as typed keys.
#include "platform/cursor_report.h"

namespace platform {

namespace {

constexpr char kEsc = '\x1b';

// "row;col" with both numbers present and positive.
bool parse_position(const std::string &params, int &row, int &col) {
    std::size_t semi = params.find(';');
    if (semi == std::string::npos || semi == 0 || semi + 1 >= params.size()) return false;
    long r = 0, c = 0;
    for (std::size_t i = 0; i < params.size(); ++i) {
        char ch = params[i];
        if (i == semi) continue;
        if (ch < '0' || ch > '9') return false;
        long &v = i < semi ? r : c;
        if (v < 100000) v = v * 10 + (ch - '0');
    }
    if (r < 1 || c < 1) return false;
    row = static_cast<int>(r - 1);
    col = static_cast<int>(c - 1);
    return true;
}

}  // namespace

void CursorReport::feed(const char *data, std::size_t len) {
    unparsed_.append(data, len);
    parse();
}

void CursorReport::finish() {
    typed_ += unparsed_;
    unparsed_.clear();
}

void CursorReport::parse() {
    std::size_t i = 0;
    const std::size_t n = unparsed_.size();
    while (i < n) {
        if (unparsed_[i] != kEsc || complete_) {
            typed_ += unparsed_[i++];
            continue;
        }
        if (i + 1 >= n) break;  // the rest is still to come
        if (unparsed_[i + 1] != '[') {
            typed_ += unparsed_[i++];
            continue;
        }
        std::size_t j = i + 2;
        while (j < n && unparsed_[j] >= 0x30 && unparsed_[j] <= 0x3F) ++j;
        if (j >= n) break;
        const char final_byte = unparsed_[j];
        const std::string params = unparsed_.substr(i + 2, j - i - 2);
        int row = 0, col = 0;
        if (final_byte == 'R' && !has_position_ && parse_position(params, row, col)) {
            has_position_ = true;
            row_ = row;
            col_ = col;
        } else if (final_byte == 'c' && !params.empty() && params[0] == '?') {
            complete_ = true;
        } else {
            typed_.append(unparsed_, i, j + 1 - i);  // a key's sequence
        }
        i = j + 1;
    }
    unparsed_.erase(0, i);
}

}  // namespace platform
