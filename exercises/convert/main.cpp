// convert: reads a text, an integer and a double and shows them through the standard
// text-to-number and number-to-text conversions.
#include <cstdio>
#include <cstdlib>

#include "conversions.h"
#include "platform/runtime.h"

int main() {
    char text[kTextSize] = "";
    char itoa_text[kTextSize];
    char gcvt_text[kTextSize];
    char sprintf_text[kTextSize];

    printf("\nPlease Input String:");
    gets(text);  // a longer line is cut to 111 characters; end of input leaves it empty
    printf("\nPlease Input Integer:");
    int integer = read_integer();  // a failed read shows 0
    printf("\nPlease Input Double:");
    double number = read_double();

    TextNumbers n = convert_text(text);
    printf("\n\nFloat(atof)=%.2f\n", static_cast<double>(n.as_float));
    printf("Integer(atoi)=%d\n", n.as_int);
    printf("Long Integer(atol)=%d\n", n.as_long);

    _itoa(integer, itoa_text, 10);
    printf("Sring(itoa)=%s\n", itoa_text);
    _gcvt(number, 10, gcvt_text);
    printf("String2(_gcvt)=%s\n", gcvt_text);
    snprintf(sprintf_text, sizeof sprintf_text, "%d", integer);
    printf("String2(sprintf)=%s\n\n", sprintf_text);

    system("PAUSE");
    return 0;
}
