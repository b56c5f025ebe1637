// factrec: n! by a recursive function, with 32-bit wrap-around of the product.
#include <cstdio>

#include "conio.h"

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
    scan_int(&n);
    n = facult(n);
    if (n > 0) printf("n!=%d", n);
    _getch();
    return 0;
}
