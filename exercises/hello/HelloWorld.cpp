// hello: a greeting at column 5 of row 5, over whatever the screen already shows.
#include <cstdio>

#include "conio.h"

int main(void)
{
    gotoxy(5, 5);
    printf("Hello World\n");
    _getch();
    return 0;
}
