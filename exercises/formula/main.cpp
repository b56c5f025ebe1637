// formula: the value c of the formula shown on screen, for a and b typed by the user.
#include <cstdio>

#include "conio.h"

// The displayed formula is c=a-(4,5*b)-(b*10,2): each parenthesised pair is a comma
// expression and takes the value of its right-hand member, so the factor is 5 and the
// last term the constant 2. The text on screen stays as it is.
float calculate(float a, float b) {
    return (a - b * 5.0f) - 2.0f;
}

int main() {
    // An unreadable number leaves its variable at 0.
    float a = 0.0f;
    float b = 0.0f;

    clrscr();
    std::printf("c=a-(4,5*b)-(b*10,2)\n\nVariable a eingeben\na=");
    std::scanf("%f", &a);
    std::printf("Variable b eingeben\nb=");
    std::scanf("%f", &b);
    std::printf("\nc=%f", static_cast<double>(calculate(a, b)));
    _getch();
    return 0;
}
