// factloop: n! by a counting loop, with 32-bit wrap-around of the product.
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

int main(void)
{
    int n = 0;
    int product = 1;

    clrscr();
    printf("n Fakultaet= ");
    read_int(&n);
    if (n < 0) printf("n! is definiert fuer n>=0!");
    if (n == 0) printf("n!=1");
    if (n > 0) {
        for (int i = 1; i <= n; i++) {
            product = static_cast<int>(static_cast<unsigned int>(product) * static_cast<unsigned int>(i));
            // The counter stops at n, so it never steps past the largest int; and once the
            // product has wrapped to 0 the remaining factors cannot change it.
            if (i == n || product == 0) break;
        }
        printf("n!=%d", product);
    }
    _getch();
    return 0;
}
