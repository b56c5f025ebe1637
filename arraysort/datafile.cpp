// Reading and writing the array data file of arraysort.
#include "datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/runtime.h"

namespace {

bool is_blank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads one entry into *v. False when no number stands at this place; *comma tells whether
// a comma followed the number.
bool read_entry(FILE *f, int *v, bool *comma) {
    int c = std::getc(f);
    while (is_blank(c)) c = std::getc(f);
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = std::getc(f);
    }
    if (c < '0' || c > '9') return false;
    // Digits past the int range only keep the magnitude beyond it, so it saturates below.
    long long magnitude = 0;
    for (; c >= '0' && c <= '9'; c = std::getc(f)) {
        if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (c - '0');
    }
    long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    *v = static_cast<int>(value);
    *comma = c == ',';
    return true;
}

// The directory part of path ("." when it has none) and the name after it.
void split_path(const char *path, char *dir, std::size_t dir_size, const char **name) {
    const char *slash = std::strrchr(path, '/');
    if (!slash) {
        std::snprintf(dir, dir_size, ".");
        *name = path;
    } else if (slash == path) {
        std::snprintf(dir, dir_size, "/");
        *name = slash + 1;
    } else {
        std::snprintf(dir, dir_size, "%.*s", static_cast<int>(slash - path), path);
        *name = slash + 1;
    }
}

// Creates the temporary file beside out->target with the permissions `mode`.
bool open_temporary(DataOutput *out, mode_t mode) {
    char dir[PATH_MAX];
    const char *name = nullptr;
    split_path(out->target, dir, sizeof dir, &name);
    int n = std::snprintf(out->temp, sizeof out->temp, "%s/.%s.XXXXXX", dir, name);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof out->temp) {
        errno = ENAMETOOLONG;
        return false;
    }
    int fd = mkstemp(out->temp);
    if (fd < 0) return false;
    if (fchmod(fd, mode) != 0 || !(out->f = fdopen(fd, "w"))) {
        int saved = errno;
        close(fd);
        unlink(out->temp);
        errno = saved;
        return false;
    }
    out->replace = true;
    return true;
}

// Opens out->target through a temporary file; where its directory allows no new file but
// the target may be written, writes the target directly instead.
bool open_replacement(DataOutput *out, mode_t mode) {
    if (open_temporary(out, mode)) return true;
    if (errno != EACCES && errno != EPERM) return false;
    out->f = std::fopen(out->target, "w");
    return out->f != nullptr;
}

// The permissions a file created now gets: 0666 less the process's mask.
mode_t new_file_mode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

FILE *open_data_input(const char *dos_path) {
    FILE *f = dos_fopen(dos_path, "r");
    struct stat st;
    if (f != nullptr && fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

void read_values(FILE *f, int a[10][10]) {
    for (int i = 0; i < 10; i++) {
        for (int j = 0; j < 10; j++) {
            bool comma = false;
            if (!read_entry(f, &a[i][j], &comma) || !comma) return;
        }
    }
}

bool open_data_output(const char *dos_path, DataOutput *out) {
    *out = DataOutput{};
    char mapped[PATH_MAX];
    if (!platform_map_path(dos_path, mapped, sizeof mapped)) {
        errno = ENOENT;
        return false;
    }
    struct stat st;
    if (stat(mapped, &st) != 0) {
        // A name that does not exist yet; a dangling link is written through like fopen does.
        struct stat link;
        if (errno == ENOENT && lstat(mapped, &link) != 0) {
            std::snprintf(out->target, sizeof out->target, "%s", mapped);
            return open_replacement(out, new_file_mode());
        }
        out->f = std::fopen(mapped, "w");
        return out->f != nullptr;
    }
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        // A device or pipe cannot be replaced; it takes the values directly.
        out->f = std::fopen(mapped, "w");
        return out->f != nullptr;
    }
    // An existing file: replace the file itself, also when the name is a link to it, and
    // only where writing it would be allowed.
    if (access(mapped, W_OK) != 0) return false;
    if (!realpath(mapped, out->target)) return false;
    return open_replacement(out, st.st_mode & 07777);
}

void write_values(FILE *f, int a[10][10]) {
    for (int i = 0; i < 10; i++) {
        for (int j = 0; j < 10; j++) std::fprintf(f, "%d,", a[i][j]);
    }
}

bool close_data_output(DataOutput *out) {
    if (!out->f) return false;
    bool ok = std::fflush(out->f) == 0 && !std::ferror(out->f);
    // The new content reaches the disk before it takes the old one's name.
    if (ok && out->replace && fsync(fileno(out->f)) != 0) ok = false;
    if (std::fclose(out->f) != 0) ok = false;
    out->f = nullptr;
    if (out->replace) {
        if (ok && std::rename(out->temp, out->target) != 0) ok = false;
        if (!ok) unlink(out->temp);
    }
    return ok;
}
