// The character filter: digits, comma and full stop make the number; a second separator
// turns every later valid character into a "0" that is neither echoed nor counted.
#include "filter.h"

#include <cstdlib>
#include <cstring>

#include "platform/runtime.h"

void filter_line(const char *line, Filtered *out) {
    int separator = 0;  // 0: none yet, 1: one taken, 2: a second met, later digits become "0"
    int used = 0;
    out->number[0] = '\0';
    out->echoed = 0;
    out->valid = 0;

    int len = static_cast<int>(strnlen(line, kLineSize - 1));
    for (int i = 0; i < len; i++) {
        int c = static_cast<signed char>(line[i]);
        if (!((c >= '0' && c <= '9') || c == ',' || c == '.')) continue;

        char take;
        if (separator == 2 || (separator == 1 && (c == ',' || c == '.'))) {
            take = '0';
            separator = 2;
            out->valid--;
        } else if (c == ',' || c == '.') {
            take = '.';
            separator = 1;
        } else {
            take = static_cast<char>(c);
        }
        // The number text takes at most one character per input character, so it never
        // outgrows the line it comes from.
        out->number[used++] = take;
        out->number[used] = '\0';
        out->valid++;

        if (separator != 2) out->codes[out->echoed++] = c;
    }
    out->value = atof(out->number);
}
