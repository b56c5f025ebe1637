// A small program for the pipe tests: reads keys and lines in the order given on its
// command line and shows what it got, in CP437.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/runtime.h"

int main(int argc, char **argv) {
    // Each argument is one step: "k" reads a key, "l" a line, "p" pauses, "b" checks for a key,
    // "g" prints CP437 glyphs, "s" reads a number with scanf.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "k") == 0) {
            int k = _getch();
            std::printf("key %d\n", k);
        } else if (std::strcmp(argv[i], "l") == 0) {
            char line[8];
            char *r = gets(line);
            std::printf("line [%s]%s\n", line, r ? "" : " eof");
        } else if (std::strcmp(argv[i], "p") == 0) {
            int r = system("PAUSE");
            std::printf("pause %d\n", r);
        } else if (std::strcmp(argv[i], "b") == 0) {
            std::printf("kbhit %d\n", _kbhit() != 0);
        } else if (std::strcmp(argv[i], "g") == 0) {
            std::printf("\xC9\xCD\xBB \x01 \x84\t\a\b\r\n");
            _putch('\xB1');
            _cputs("\x15\n");
        } else if (std::strcmp(argv[i], "s") == 0) {
            int n = 0;
            if (std::scanf("%d", &n) != 1) n = 0;
            std::printf("number %d\n", n);
        }
    }
    std::printf("end\n");
    return 3;
}
