// quadratic: the real roots of x*x + b*x + c = 0 for b and c typed by the user.
#include <cmath>
#include <cstdio>

#include "conio.h"

// Class of the discriminant: 0 negative, 1 zero, 2 positive; -1 when it is not a number.
int compare(float d) {
    if (d < 0.0) return 0;
    if (d == 0.0) return 1;
    if (d > 0.0) return 2;
    return -1;
}

int main() {
    // An unreadable number leaves its variable at 0.
    float b = 0.0f;
    float c = 0.0f;

    clrscr();
    std::printf("f(x)=xx+bx+c=0\n\nVariable b=");
    std::scanf("%f", &b);
    std::printf("\nVariable c=");
    std::scanf("%f", &c);

    float D = (b / 2.0f) * (b / 2.0f) - c;
    switch (compare(D)) {
    case 0:
        std::printf("\n\nEs gibt keine reelle Loesung dieser Gleichung! L={ }\n");
        break;
    case 1:
        std::printf("\n\nx1=x2=%.3f\n", -b / 2.0);
        break;
    case 2:
        // The root is taken again in double precision from b and c, not from the float D.
        std::printf("\n\nx1=%.3f\nx2=%.3f\n", -b / 2.0 + std::sqrt((b / 2.0) * (b / 2.0) - c),
                    -b / 2.0 - std::sqrt((b / 2.0) * (b / 2.0) - c));
        break;
    default:
        std::printf("\n\n<<<Error in Funktion Switch>>>\n");
        break;
    }
    _getch();
    return 0;
}
