// The one operation of the kelvamo library: appends a found solution, with a header once per
// calculation run, to the solution text file.
#ifndef KELVAMO_KELVAMO_H
#define KELVAMO_KELVAMO_H

#define KELVAMO_API __attribute__((visibility("default")))

extern "C" {

// Appends the solution held in `board` (rows of 12 int cells, non-zero where a queen stands,
// n x n of them used) with its running number to the file named by the drive-letter path
// `file`. Writes the header first while *headerwritten is 0 and then sets it to 1. When the
// file cannot be opened, shows a two-line message at rows 16 and 17 and changes nothing;
// when a write or the close fails, shows the same message and leaves *headerwritten as it
// was, so the next call writes the header again.
KELVAMO_API void kelvamo(const int *board, int n, int solution, int *headerwritten,
                         const char *file);

}

#endif
