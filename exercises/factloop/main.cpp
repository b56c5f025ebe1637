// factloop: n! by a counting loop, with 32-bit wrap-around of the product.
#include <cstdio>

#include "conio.h"

int main(void)
{
    int n = 0;
    int product = 1;

    clrscr();
    printf("n Fakultaet= ");
    scan_int(&n);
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
