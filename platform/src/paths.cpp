// Drive-letter paths: a drive letter names a directory, backslashes separate names.
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/runtime.h"

extern "C" {

int platform_map_path(const char *dos_path, char *out, std::size_t out_size) {
    if (!out || out_size == 0) return 0;
    out[0] = '\0';
    if (!dos_path) return 0;
    std::string result;
    const char *rest = dos_path;
    if (std::isalpha(static_cast<unsigned char>(dos_path[0])) && dos_path[1] == ':') {
        char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(dos_path[0])));
        rest = dos_path + 2;
        if (drive == 'C') {
            result = ".";
        } else {
            std::string name = std::string("SUITE_DRIVE_") + drive;
            const char *dir = std::getenv(name.c_str());
            if (!dir || !*dir) return 0;
            result = dir;
        }
        // "X:name" and "X:\name" both name a file in the drive's directory.
        if (*rest != '\\' && *rest != '/') result += '/';
    }
    for (const char *p = rest; *p; ++p) result += (*p == '\\') ? '/' : *p;
    if (result.size() + 1 > out_size) return 0;
    std::memcpy(out, result.c_str(), result.size() + 1);
    return 1;
}

FILE *dos_fopen(const char *dos_path, const char *mode) {
    char path[4096];
    if (!platform_map_path(dos_path, path, sizeof path)) {
        errno = ENOENT;
        return nullptr;
    }
    return std::fopen(path, mode);
}

}  // extern "C"
