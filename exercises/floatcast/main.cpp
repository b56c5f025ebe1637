// floatcast: the half of an entered integer formed four ways (integer, floating, signed and
// unsigned division) and shown as floats; repeats until 0 is entered.
#include <cstdio>

#include "conio.h"

// Throws away what is left of the current input line.
static void discard_line(void)
{
    int c = getchar();
    while (c != EOF && c != '\n') c = getchar();
}

int main(void)
{
    int zahl = 0;
    float fzahl2, fzahl2p, fzahl2l, fzahl2ul;

    clrscr();
    for (;;) {
        printf("BITTE ZAHL EINGEBEN\n\n");
        printf("Zahl=");
        int read = scan_int(&zahl);
        if (read == EOF) {
            clrscr();
            break;
        }
        if (read == 0) {
            // An unreadable line would fail every later read again: drop it and ask anew.
            discard_line();
            clrscr();
            continue;
        }

        fzahl2 = static_cast<float>(zahl / 2);
        fzahl2p = static_cast<float>(zahl / 2.0);
        fzahl2l = static_cast<float>(static_cast<long>(zahl) / 2);
        fzahl2ul = static_cast<float>(static_cast<unsigned int>(zahl) / 2u);

        if (zahl > 0) {
            printf("\nfzahl2=%f", fzahl2);
            printf("\nfzahl2p=%f", fzahl2p);
            printf("\nfzahl2l=%f", fzahl2l);
            printf("\nfzahl2ul=%f", fzahl2ul);
            _getch();
        }
        clrscr();
        if (zahl == 0) break;
    }
    return 0;
}
