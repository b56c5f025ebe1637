// stackdemo: stackoverflow prints a row of symbols and calls itself, so every call adds a
// level to the call stack, up to a fixed depth far below the stack's end.
#include <cstdio>
#include <cstdlib>

// The row as the screen shows it: the section sign is code 21 of the suite's character set.
static const char row[] = "-\x15/&()=)(/&$!=?*'$'";

// A thousand small frames stay far from the stack's end, even with sanitizer redzones.
static const int max_levels = 1000;
static int level = 0;

static void stackoverflow() {
    fputs(row, stdout);
    level++;
    if (level < max_levels) stackoverflow();
    level--;  // after the call, so every call keeps its own frame
}

int main() {
    stackoverflow();
    system("PAUSE");
    return 0;
}
