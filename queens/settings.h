// The settings record of queens: every setting and all state the operations share. main
// owns the one record for the whole run and hands its address to each operation.
#ifndef QUEENS_SETTINGS_H
#define QUEENS_SETTINGS_H

#include <cstdint>

struct settings {
    int singlestep;          // 1: show each solution and wait for a key
    int bordersize;          // n, always 4 to 12
    int board[12][12];       // 1 where a queen stands; row 0 is the top row, column 0 is A
    int solutions;           // solutions found in the current (or last) run
    int save;                // 1: append every solution to the solution file
    int headerwritten;       // 1 once the file header of this run is written
    float calcseconds;       // duration of the last run in seconds
    char file[100];          // drive-letter path of the solution file
    std::int32_t starttime;  // millisecond clock reading at the start of the run
    std::int32_t endtime;    // millisecond clock reading at the end of the run
};

#endif
