// nameprint: prints a first name kept in a fixed-size character array and waits for a key.
#include <cstdio>

#include "platform/runtime.h"

int main() {
    char name[20] = "Quiben";  // the other 14 characters are zero
    printf("\n%s", name);
    _getch();
    return 0;
}
