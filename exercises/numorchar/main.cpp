// numorchar: reads words until one begins with a lowercase "e" and says for every other
// word whether it begins with a digit.
#include <cstdio>

#include "platform/runtime.h"

static int ibreak = 0;

int main() {
    char word[112];
    do {
        // End of input ends the program: there is no further word to judge.
        if (scan_word(word) != 1) return 0;
        int c = static_cast<signed char>(word[0]);
        if (c < 48) {
            printf("Ist ein Zeichen\n");
        } else if (c <= 57) {
            printf("Ist eine Zahl\n");
        } else if (c == 101) {
            ibreak = 1;
        } else {
            printf("Ist ein Zeichen\n");
        }
    } while (!(ibreak > 0));
    return 0;
}
