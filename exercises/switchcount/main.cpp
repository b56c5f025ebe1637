// switchcount: the numbers 1 to 10, with an extra line after 3 and after 7 chosen by a switch.
#include <cstdio>

#include "conio.h"

static int vergleich(int n)
{
    switch (n) {
    case 3:
    case 7:
        printf("\t\tBitte einen String ihrer Wahl ausgeben\n");
        break;
    default:
        break;
    }
    return 0;
}

int main(void)
{
    clrscr();
    for (int i = 1; i <= 10; i++) {
        printf("%d\n", i);
        vergleich(i);
    }
    _getch();
    return 0;
}
