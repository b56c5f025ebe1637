// charfilter: reads one line, keeps the characters that can belong to a decimal number,
// echoes their codes and reports the number built from them and two counts.
#include <cstdio>
#include <cstring>

#include "filter.h"
#include "platform/runtime.h"

int main() {
    char line[kLineSize] = "";

    printf("************************\n");
    printf("*<<<CHARACTER-FILTER>>>*\n");
    printf("************************\n\n");
    printf("Enter characters:");
    gets(line);  // a longer line is cut to the buffer; end of input leaves it empty

    printf("\nValid character ASCI:[");
    int len = static_cast<int>(strlen(line));
    Filtered f;
    filter_line(line, &f);
    for (int i = 0; i < f.echoed; i++) printf("%d;", f.codes[i]);
    if (f.valid != 0)
        printf("\b]");
    else
        printf(" ]");

    printf("\n\n\n");
    for (int i = 0; i < 79; i++) printf("*");
    printf("\n");
    printf("Value of float=%f\n", f.value);
    for (int i = 0; i < 79; i++) printf("*");
    printf("\n\n\nQuantity of charaters=[%d]\n\n", len);
    printf("There is/are [%d] valid sign(s)\n\n", f.valid);

    _getch();
    return 0;
}
