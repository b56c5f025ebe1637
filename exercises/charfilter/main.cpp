// charfilter: reads one line, keeps the characters that can belong to a decimal number,
// echoes their codes and reports the number built from them and two counts.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/runtime.h"

int main() {
    char line[112] = "";
    char number[112] = "";
    int separator = 0;  // 0: none yet, 1: one taken, 2: a second met, later digits become "0"
    int valid = 0;
    double value = 0;

    printf("************************\n");
    printf("*<<<CHARACTER-FILTER>>>*\n");
    printf("************************\n\n");
    printf("Enter characters:");
    gets(line);  // a longer line is cut to the buffer; end of input leaves it empty

    printf("\nValid character ASCI:[");
    int len = static_cast<int>(strlen(line));
    int used = 0;
    for (int i = 0; i < len; i++) {
        int c = static_cast<signed char>(line[i]);
        if (!((c >= '0' && c <= '9') || c == ',' || c == '.')) continue;

        char take;
        if (separator == 2 || (separator == 1 && (c == ',' || c == '.'))) {
            take = '0';
            separator = 2;
            valid--;
        } else if (c == ',' || c == '.') {
            take = '.';
            separator = 1;
        } else {
            take = static_cast<char>(c);
        }
        // The number text takes at most one character per input character, so it never
        // outgrows the line it comes from.
        number[used++] = take;
        number[used] = '\0';
        valid++;

        if (separator != 2) printf("%d;", c);
    }
    if (valid != 0)
        printf("\b]");
    else
        printf(" ]");

    value = atof(number);

    printf("\n\n\n");
    for (int i = 0; i < 79; i++) printf("*");
    printf("\n");
    printf("Value of float=%f\n", value);
    for (int i = 0; i < 79; i++) printf("*");
    printf("\n\n\nQuantity of charaters=[%d]\n\n", len);
    printf("There is/are [%d] valid sign(s)\n\n", valid);

    _getch();
    return 0;
}
