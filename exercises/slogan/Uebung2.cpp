// slogan: a three-line slogan, one line per key press.
#include <cstdio>

#include "conio.h"

int main(void)
{
    clrscr();
    printf("C\n");
    _getch();
    printf("ist die\n");
    _getch();
    printf("beste Programmiersprache\n");
    _getch();
    return 0;
}
