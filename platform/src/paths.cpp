// Drive-letter paths: a drive letter names a directory, backslashes separate names. A
// path's name is code page 437 text, as everything inside the programs; it is opened in the
// locale's codeset (UTF-8, or the bytes of another codeset).
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "locale_codeset.h"
#include "platform/runtime.h"
#include "terminal_modes.h"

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
    // The drive's directory is already a name of this system; only the program's part is
    // code page 437, and it is spelled as the user sees it on screen.
    const platform::Codeset &codeset = platform::user_codeset();
    for (const char *p = rest; *p; ++p) {
        auto code = static_cast<std::uint8_t>(*p);
        if (code == '\\') {
            result += '/';
        } else if (code >= 0x20 && code < 0x7F) {
            result += *p;  // ASCII
        } else {
            // A code the codeset lacks cannot be spelled in it: '?' as in text.
            const std::string &bytes = codeset.from_cp437[code];
            result += bytes.empty() ? std::string("?") : bytes;
        }
    }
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

int platform_make_temporary(char *path_template) {
    return platform::modes::make_temporary(path_template);
}

void platform_forget_temporary(void) { platform::modes::forget_temporary(); }

}  // extern "C"
