// The array data file of arraysort: 100 values, each written as "%d,", read back in the
// same order. Writing replaces the file only once every byte of the new content is stored.
#ifndef ARRAYSORT_DATAFILE_H
#define ARRAYSORT_DATAFILE_H

#include <climits>
#include <cstddef>
#include <cstdio>

// A data file open for writing. The values are collected in memory and stored at the close:
// - kReplace: into a temporary file beside the target, renamed over it, where the new file
//   takes the old one's place unchanged (the writer owns it, same permissions and group,
//   one link, a directory the writer may change);
// - kInPlace: into the target itself (a hard link, a file of another owner, a directory that
//   allows no new file, a path too long for a temporary name), over the old bytes first and
//   cut to length last, the old bytes put back when a write fails;
// - kStream: into a device or pipe, as it comes.
struct DataOutput {
    enum Way { kReplace, kInPlace, kStream };
    FILE *f = nullptr;        // the content, collected in memory
    char *content = nullptr;  // what f collected
    std::size_t length = 0;
    int fd = -1;              // the temporary file, or the target itself
    Way way = kStream;
    char target[PATH_MAX] = "";
    char temp[PATH_MAX] = "";
};

// Opens the data file for reading on its drive-letter path; null when that fails. A
// directory (such as the drive's root after an empty name) is no data file.
FILE *open_data_input(const char *dos_path);

// Reads up to 100 entries into a, row by row. An entry is optional white space, a decimal
// number (a value beyond the int range saturates) and a comma. Reading stops at the first
// place without a number, and after a number that no comma follows; every element from
// there on keeps its value.
void read_values(FILE *f, int a[10][10]);

// Opens the data file on its drive-letter path for writing; false when it cannot be
// created (no such drive or directory, a directory in its place, no permission).
bool open_data_output(const char *dos_path, DataOutput *out);

// Writes the 100 values, row by row, each as "%d,".
void write_values(FILE *f, int a[10][10]);

// Finishes the file: true when the new content is in place. On false the file is as it was
// before the open, and no temporary file is left behind.
bool close_data_output(DataOutput *out);

#endif
