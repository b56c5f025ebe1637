// Module filename of queens: the file name dialog. A drive letter, then a name typed key by
// key (at most 17 characters), make the path of the solution file.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "conio.h"
#include "platform/runtime.h"
#include "queens.h"

void filename(struct settings *s) {
    char drive[2] = {0, 0};
    const char separator[] = ":\\";
    char name[100] = "ndame.txt";
    int count = 0;

    textcolor(10);
    gotoxy(2, 5);
    std::printf("Select drive (A),(B),(C),(...),(Z)");
    int key;
    for (;;) {
        key = _getch();
        // A key without a character code comes as a prefix and a second code; the second
        // code is no letter the user typed. A typed α has the prefix's code but is a key
        // of its own.
        if (platform_key_is_prefix()) {
            _getch();
            continue;
        }
        if (key >= 'a' && key <= 'z') key = std::toupper(key);
        if (key >= 'A' && key <= 'Z') break;
    }
    drive[0] = static_cast<char>(key);

    gotoxy(2, 7);
    std::printf("(%s) entered", drive);
    gotoxy(2, 9);
    std::printf("Please enter filename [*.*]");
    gotoxy(2, 11);
    std::printf("%s:\\", drive);
    gotoxy(5, 11);

    for (;;) {
        key = _getch();
        if (platform_key_is_prefix()) {
            _getch();
            continue;
        }
        if (key == 13) break;
        if (key == 8) {
            // Backspace drops the whole typed name and brings back the default.
            count = 0;
            std::snprintf(name, sizeof name, "%s", "ndame.txt");
            gotoxy(5, 11);
            std::printf("                                   ");
            gotoxy(5, 11);
            continue;
        }
        bool accepted = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
                        (key >= 'a' && key <= 'z') || key == '.' || key == '_' || key == '\\';
        if (!accepted) continue;
        if (std::strlen(name) <= 16) {
            _putch(key);
            name[count] = static_cast<char>(key);
            name[count + 1] = '\0';
            count++;
        }
    }

    // The name never holds more than 17 characters, so the path has at most 20.
    std::snprintf(s->file, sizeof s->file, "%s%s%.17s", drive, separator, name);
    clrbox(0);
    state(s, 4);
}
