// floatcast: the half of an entered integer formed four ways (integer, floating, signed and
// unsigned division) and shown as floats; repeats until 0 is entered.
#include <cctype>
#include <climits>
#include <cstdio>

#include "conio.h"

// Reads a number as scanf("%d") does (blanks skipped, optional sign, digits; the first other
// character stays in the input), except that a number beyond the int range gives the nearest
// int, as strtol does. Returns 1 when a number was read, 0 when the input holds something
// else, EOF at end of input.
static int read_int(int *value)
{
    int c = getchar();
    while (c != EOF && isspace(c)) c = getchar();
    if (c == EOF) return EOF;
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = (c == '-');
        c = getchar();
    }
    if (c == EOF || !isdigit(c)) {
        if (c != EOF) ungetc(c, stdin);
        return 0;
    }
    long long magnitude = 0;
    for (; c != EOF && isdigit(c); c = getchar()) {
        if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (c - '0');
    }
    if (c != EOF) ungetc(c, stdin);
    long long number = negative ? -magnitude : magnitude;
    if (number > INT_MAX) number = INT_MAX;
    if (number < INT_MIN) number = INT_MIN;
    *value = static_cast<int>(number);
    return 1;
}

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
        int read = read_int(&zahl);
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
