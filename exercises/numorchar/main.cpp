// numorchar: reads words until one begins with a lowercase "e" and says for every other
// word whether it begins with a digit.
#include <cstdio>

static int ibreak = 0;

// Drops what is left of a word that did not fit its buffer.
static void skip_rest_of_word() {
    int ch = getchar();
    while (ch != EOF && ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r' && ch != '\v' &&
           ch != '\f')
        ch = getchar();
    if (ch != EOF) ungetc(ch, stdin);
}

int main() {
    char word[112];
    do {
        // End of input ends the program: there is no further word to judge.
        if (scanf("%111s", word) != 1) return 0;
        skip_rest_of_word();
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
