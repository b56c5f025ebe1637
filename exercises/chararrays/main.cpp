// chararrays: one character array handed to three printing functions.
#include <cstdio>
#include <cstdlib>

#include "conio.h"

static void farray1(const char *text)
{
    printf("First Array: %s\n", text);
}

static void farray2(const char *text)
{
    printf("Second Array: %s\n", text);
}

static void farray3(const char *text)
{
    printf("Third Array: %s\n\n", text);
}

int main(void)
{
    // Thirty characters of room: the ten digits and the terminator fill the first eleven, and the
    // rest are zero.
    char array[30] = "1234567890";

    // Blanks the window in the current colours and puts the cursor at its top-left before the
    // three lines are printed.
    clrscr();
    farray1(array);
    farray2(array);
    farray3(array);
    system("PAUSE");
    return 0;
}
