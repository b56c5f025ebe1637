// scanecho: asks for an integer, a floating-point number and a word, then shows all three.
#include <climits>
#include <cstdio>
#include <cstdlib>

// Reads a decimal integer as "%d" does, but an out-of-range number gives the nearest int
// instead of an undefined value. Leaves `value` unchanged when nothing converts.
static void read_int(int &value) {
    long wide = 0;
    if (scanf("%ld", &wide) != 1) return;
    if (wide > INT_MAX) wide = INT_MAX;
    if (wide < INT_MIN) wide = INT_MIN;
    value = static_cast<int>(wide);
}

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
    read_int(number);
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
