// scanecho: asks for an integer, a floating-point number and a word, then shows all three.
#include <cstdio>
#include <cstdlib>

#include "platform/runtime.h"

int main() {
    int number = 0;       // a failed read shows 0
    float fnumber = 0;
    char word[112] = "";

    printf("\nInteger eingeben:");
    scan_int(&number);
    printf("\nFloat eingeben:");
    if (scanf("%f", &fnumber) != 1) fnumber = 0;
    printf("\nString eingeben:");
    scan_word(word);

    printf("\n\n");
    printf("Integer=%d\n", number);
    printf("Float=%.2f\n", static_cast<double>(fnumber));
    printf("String=%s\n\n", word);

    system("PAUSE");
    return 0;
}
