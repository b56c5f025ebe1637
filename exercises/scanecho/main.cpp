// scanecho: asks for an integer, a floating-point number and a word, then shows all three.
#include <cstdio>
#include <cstdlib>

#include "platform/runtime.h"

// Reads a word as "%s" does into a 112-byte buffer; the rest of a longer word is dropped.
static void read_word(char (&word)[112]) {
    if (scanf("%111s", word) != 1) return;
    int ch = getchar();
    while (ch != EOF && ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r' && ch != '\v' &&
           ch != '\f')
        ch = getchar();
    if (ch != EOF) ungetc(ch, stdin);
}

int main() {
    int number = 0;       // a failed read shows 0
    float fnumber = 0;
    char word[112] = "";

    printf("\nInteger eingeben:");
    scan_int(&number);
    printf("\nFloat eingeben:");
    if (scanf("%f", &fnumber) != 1) fnumber = 0;
    printf("\nString eingeben:");
    read_word(word);

    printf("\n\n");
    printf("Integer=%d\n", number);
    printf("Float=%.2f\n", static_cast<double>(fnumber));
    printf("String=%s\n\n", word);

    system("PAUSE");
    return 0;
}
