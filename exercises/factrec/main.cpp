// factrec: n! by a recursive function, with 32-bit wrap-around of the product.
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

// n! by recursion; the product wraps around modulo 2^32 and is read back as signed.
static int facult(int n)
{
    if (n > 1) {
        // 34! and every later factorial hold the factor 2 at least 32 times, so the wrapped
        // product is 0; answering at once keeps the recursion shallow for any n.
        if (n >= 34) return 0;
        unsigned int product = static_cast<unsigned int>(n) * static_cast<unsigned int>(facult(n - 1));
        return static_cast<int>(product);
    }
    if (n < 0) {
        printf("ERROR! faculty is denfined for n>=0!");
        return n;
    }
    return 1;
}

int main(void)
{
    int n = 0;

    clrscr();
    printf("n Fakultaet=");
    read_int(&n);
    n = facult(n);
    if (n > 0) printf("n!=%d", n);
    _getch();
    return 0;
}
