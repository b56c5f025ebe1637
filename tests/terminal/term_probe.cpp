// A small program for the terminal tests: runs the steps named on its command line, each
// one a console call, an output, an input or a way to end, and reports what it read.
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "conio.h"
#include "platform/runtime.h"

namespace {

// "name:value" splits into its two halves; a step without ':' has an empty value.
std::string value_of(const std::string &step, std::string &name) {
    std::size_t colon = step.find(':');
    name = step.substr(0, colon);
    return colon == std::string::npos ? std::string() : step.substr(colon + 1);
}

int number(const std::string &v) { return std::atoi(v.c_str()); }

// An address no program can write: the store faults (a null pointer would be caught
// earlier by the undefined-behaviour sanitizer, which is not the crash wanted here).
// The address is read at run time, so the compiler does not see the store's target.
volatile std::uintptr_t g_nowhere = 64;

}  // namespace

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        std::string name;
        std::string v = value_of(argv[i], name);
        if (name == "clear") {
            clrscr();
        } else if (name == "print") {  // print:text (\n in the text is a line end)
            for (std::size_t k = 0; k < v.size(); ++k) {
                if (v[k] == '\\' && k + 1 < v.size() && v[k + 1] == 'n') {
                    std::putchar('\n');
                    ++k;
                } else {
                    std::putchar(v[k]);
                }
            }
        } else if (name == "goto") {  // goto:x,y
            gotoxy(number(v), number(v.substr(v.find(',') + 1)));
        } else if (name == "color") {  // color:fg,bg
            textcolor(number(v));
            textbackground(number(v.substr(v.find(',') + 1)));
        } else if (name == "frame") {  // a double-line box with a queen inside
            std::printf("\xC9\xCD\xCD\xCD\xBB\n\xBA \x01 \xBA\n\xC8\xCD\xCD\xCD\xBC\n");
        } else if (name == "key") {
            int k = _getch();
            std::printf("key %d\n", k);
        } else if (name == "keys") {  // keys:n reads n codes, shown on one line
            for (int n = number(v); n > 0; --n) std::printf("%d ", _getch());
            std::printf("\n");
        } else if (name == "waitkey") {  // polls _kbhit until a key comes
            while (!_kbhit()) usleep(1000);
            std::printf("hit %d\n", _getch());
        } else if (name == "scan") {
            int n = -1;
            int got = std::scanf("%d", &n);
            std::printf("number %d (%d)\n", n, got);
        } else if (name == "line") {
            char line[16];
            char *r = gets(line);
            std::printf("line [%s]%s\n", line, r ? "" : " eof");
        } else if (name == "pause") {
            system("PAUSE");
        } else if (name == "shell") {  // shell:command
            std::printf("status %d\n", system(v.c_str()));
        } else if (name == "nocursor") {
            _setcursortype(_NOCURSOR);
        } else if (name == "lines") {  // lines:n numbered lines
            for (int n = 1; n <= number(v); ++n) std::printf("line %d\n", n);
        } else if (name == "exit") {  // exit:status
            std::exit(number(v));
        } else if (name == "segv") {
            *reinterpret_cast<volatile int *>(g_nowhere) = 1;
        } else if (name == "throw") {
            throw std::runtime_error("thrown");
        } else if (name == "signal") {  // signal:n raised at itself
            raise(number(v));
        } else if (name == "spin") {  // computes without output until a key is hit
            while (!_kbhit()) {
            }
            std::printf("spun %d\n", _getch());
        }
    }
    std::printf("done\n");
    return 0;
}
