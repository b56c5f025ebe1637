// Reading and writing the array data file of arraysort.
#include "datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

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

bool writable(const char *path, int how) { return faccessat(AT_FDCWD, path, how, AT_EACCESS) == 0; }

// The file `st` describes may be replaced by a new one without changing what it is: the
// writer owns it, it has no second name, and its directory lets the writer add and remove
// names (a sticky directory does for files the writer owns).
bool replaceable(const struct stat &st, const char *target) {
    if (st.st_uid != geteuid() || st.st_nlink != 1) return false;
    char dir[PATH_MAX];
    const char *name = nullptr;
    split_path(target, dir, sizeof dir, &name);
    return writable(dir, W_OK | X_OK);
}

void drop_temporary(DataOutput *out) {
    close(out->fd);
    out->fd = -1;
    unlink(out->temp);
    platform_forget_temporary();
}

// Creates the temporary file beside out->target with the permissions `mode` and, for an
// existing file, its group. False, with nothing left behind, when that cannot be done or
// the new file would differ from the old one.
bool open_temporary(DataOutput *out, mode_t mode, const struct stat *old) {
    char dir[PATH_MAX];
    const char *name = nullptr;
    split_path(out->target, dir, sizeof dir, &name);
    int n = std::snprintf(out->temp, sizeof out->temp, "%s/.%s.XXXXXX", dir, name);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof out->temp) return false;
    out->fd = platform_make_temporary(out->temp);
    if (out->fd < 0) return false;
    bool same = fchmod(out->fd, mode) == 0;
    struct stat st;
    if (same && old && fstat(out->fd, &st) == 0 && st.st_gid != old->st_gid)
        same = fchown(out->fd, static_cast<uid_t>(-1), old->st_gid) == 0;
    same = same && fstat(out->fd, &st) == 0 && (st.st_mode & 07777) == mode &&
           (!old || (st.st_uid == old->st_uid && st.st_gid == old->st_gid));
    if (!same) {
        drop_temporary(out);
        return false;
    }
    out->way = DataOutput::kReplace;
    return true;
}

// Opens the target itself for writing over its bytes (and for reading them, where allowed,
// so a failed write can put them back); false with errno as open sets it. A pipe without a
// reader is an error (ENXIO), not a wait that may never end.
bool open_in_place(DataOutput *out, DataOutput::Way way) {
    const int flags = O_CREAT | O_CLOEXEC | O_NONBLOCK;
    out->fd = way == DataOutput::kInPlace ? open(out->target, O_RDWR | flags, 0666) : -1;
    if (out->fd < 0) out->fd = open(out->target, O_WRONLY | flags, 0666);
    out->way = way;
    if (out->fd < 0) return false;
    int now = fcntl(out->fd, F_GETFL);
    if (now != -1) fcntl(out->fd, F_SETFL, now & ~O_NONBLOCK);
    return true;
}

// The permissions a file created now gets: 0666 less the process's mask.
mode_t new_file_mode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool write_fully(int fd, const char *data, std::size_t length, off_t offset) {
    while (length > 0) {
        ssize_t n = offset < 0 ? write(fd, data, length) : pwrite(fd, data, length, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        length -= static_cast<std::size_t>(n);
        if (offset >= 0) offset += n;
    }
    return true;
}

// Stores the content over the target's bytes, then cuts the file to its length. When a
// write fails, the old bytes it covered are written back (where the file could be read), so
// the file keeps its old content.
bool store_in_place(const DataOutput *out) {
    std::string old(out->length, '\0');
    ssize_t got = pread(out->fd, &old[0], old.size(), 0);
    if (write_fully(out->fd, out->content, out->length, 0) && fsync(out->fd) == 0 &&
        ftruncate(out->fd, static_cast<off_t>(out->length)) == 0)
        return true;
    int saved = errno;
    if (got >= 0 && write_fully(out->fd, old.data(), static_cast<std::size_t>(got), 0)) {
        struct stat st;
        // A file that grew past its old end by the failed write is cut back.
        if (got < static_cast<ssize_t>(out->length) && fstat(out->fd, &st) == 0 && st.st_size > got)
            (void)!ftruncate(out->fd, got);
    }
    errno = saved;
    return false;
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
    std::snprintf(out->target, sizeof out->target, "%s", mapped);
    struct stat st;
    bool opened = false;
    if (stat(mapped, &st) != 0) {
        // A name that does not exist yet; a dangling link is written through like fopen does.
        struct stat link;
        if (errno != ENOENT) return false;
        opened = (lstat(mapped, &link) != 0 && open_temporary(out, new_file_mode(), nullptr)) ||
                 open_in_place(out, DataOutput::kInPlace);
    } else if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    } else if (!S_ISREG(st.st_mode)) {
        // A device or pipe cannot be replaced; it takes the values as they come.
        opened = open_in_place(out, DataOutput::kStream);
    } else {
        // An existing file: the file itself, also when the name is a link to it, and only
        // where writing it is allowed.
        if (!writable(mapped, W_OK)) return false;
        char real[PATH_MAX];
        if (realpath(mapped, real)) std::snprintf(out->target, sizeof out->target, "%s", real);
        opened = (replaceable(st, out->target) && open_temporary(out, st.st_mode & 07777, &st)) ||
                 open_in_place(out, DataOutput::kInPlace);
    }
    if (!opened) return false;
    out->f = open_memstream(&out->content, &out->length);
    if (out->f) return true;
    int saved = errno;
    if (out->way == DataOutput::kReplace) drop_temporary(out);
    else close(out->fd);
    out->fd = -1;
    errno = saved;
    return false;
}

void write_values(FILE *f, int a[10][10]) {
    for (int i = 0; i < 10; i++) {
        for (int j = 0; j < 10; j++) std::fprintf(f, "%d,", a[i][j]);
    }
}

bool close_data_output(DataOutput *out) {
    if (!out->f) return false;
    bool ok = std::fclose(out->f) == 0;
    out->f = nullptr;
    switch (out->way) {
    case DataOutput::kStream:
        ok = ok && write_fully(out->fd, out->content, out->length, -1);
        ok = close(out->fd) == 0 && ok;
        break;
    case DataOutput::kInPlace:
        ok = ok && store_in_place(out);
        ok = close(out->fd) == 0 && ok;
        break;
    case DataOutput::kReplace:
        // The new content reaches the disk before it takes the old one's name.
        ok = ok && write_fully(out->fd, out->content, out->length, 0) && fsync(out->fd) == 0;
        ok = close(out->fd) == 0 && ok;
        ok = ok && std::rename(out->temp, out->target) == 0;
        if (!ok) unlink(out->temp);
        platform_forget_temporary();
        break;
    }
    out->fd = -1;
    std::free(out->content);
    out->content = nullptr;
    return ok;
}
