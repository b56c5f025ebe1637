// Module dllmain of the kelvamo library: the exported writer of the solution file. The
// library keeps no state between calls; the header flag belongs to the caller.
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "conio.h"
#include "kelvamo.h"
#include "platform/runtime.h"

namespace {

// The board's fixed row length, whatever the board size in use.
constexpr int kRowLength = 12;

// The two lines of a file that cannot be written, in the caller's colour.
void show_write_error(const char *file) {
    gotoxy(3, 16);
    std::printf("Filename Error!");
    gotoxy(3, 17);
    std::printf("Cant write [%s]", file);
}

// Opens the file named by the drive-letter path for appending, as fopen mode "a" does, except
// that a pipe without a reader is a file that cannot be written, not a wait that never ends.
FILE *open_for_appending(const char *file) {
    char path[PATH_MAX];
    if (!platform_map_path(file, path, sizeof path)) return nullptr;
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return nullptr;
    int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE *f = fdopen(fd, "a");
    if (!f) close(fd);
    return f;
}

}  // namespace

extern "C" void kelvamo(const int *board, int n, int solution, int *headerwritten,
                        const char *file) {
    // Opened for appending on every call: what the file already holds is never truncated.
    FILE *f = open_for_appending(file);
    if (!f) {
        show_write_error(file);
        return;
    }
    const int header_before = *headerwritten;
    if (*headerwritten == 0) {
        std::fprintf(f, "%d-DAMEN-PROBLEM\nAuthor : Quiben Drovanek\nVersion : 1.0\n\n", n);
        *headerwritten = 1;
    }
    // Never reads past the caller's 12 x 12 board, whatever n claims.
    int used = n < kRowLength ? n : kRowLength;
    for (int c = 0; c < used; ++c) {
        for (int r = 0; r < used; ++r) {
            if (board[r * kRowLength + c] != 0) std::fprintf(f, "[%c%d]   ", 'A' + c, n - r);
        }
    }
    std::fprintf(f, "  >>>Solution [%d] ", solution);
    std::fprintf(f, "\n");
    // The text reaches the file at the flush; a full disk, a file-size limit or a reader
    // that left shows there or at the close, and counts as a file that cannot be written:
    // the header is owed again, as after a failed open.
    bool written = std::fflush(f) == 0 && !std::ferror(f);
    if (std::fclose(f) != 0) written = false;
    if (!written) {
        *headerwritten = header_before;
        show_write_error(file);
    }
}
