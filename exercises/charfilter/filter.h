// The character filter of charfilter: which characters of a line can belong to a decimal
// number, the number text built from them, the codes echoed for them and the value.
#ifndef EXERCISES_CHARFILTER_FILTER_H
#define EXERCISES_CHARFILTER_FILTER_H

// The line buffer of charfilter holds 111 characters and the terminator.
constexpr int kLineSize = 112;

struct Filtered {
    char number[kLineSize];  // the characters taken into the number, NUL-terminated
    int codes[kLineSize];    // the codes echoed, as typed (a comma shows as 44)
    int echoed;              // how many codes were echoed
    int valid;               // the valid count the program reports
    double value;            // the number text as a number (0 for an empty text)
};

// Filters the NUL-terminated `line` (at most kLineSize - 1 characters before the NUL).
void filter_line(const char *line, Filtered *out);

#endif
