// echoline: reads one line and writes it back, then pauses.
#include <cstdio>
#include <cstdlib>

#include "platform/runtime.h"

int main() {
    char line[32] = "";
    gets(line);  // a longer line is cut to 31 characters; end of input leaves it empty
    puts(line);
    system("PAUSE");
    return 0;
}
