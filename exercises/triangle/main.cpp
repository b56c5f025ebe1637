// triangle: takes three side lengths on the command line and says whether they make an
// equilateral, isosceles or right-angled triangle, or none of these.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/runtime.h"

// Narrows a converted side to float; a value beyond float's range becomes infinity, as the
// hardware conversion gives, rather than an undefined conversion.
static float to_float(double value) {
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

// Prints the verdicts for the sides a, b, c; returns 1 when it printed one, 0 otherwise.
static int testparam(float a, float b, float c) {
    int result = 0;

    if (a == 0 || b == 0 || c == 0 || a < 0 || b < 0 || c < 0) {
        printf("Parameterfehler! Mindestens 1 Parameter ist <=(0)!\n\n");
        return 1;
    }
    if (a == b && a == c) {
        printf("Dreieck ist gleichseitig!\n\n");
        return 1;
    }
    if ((a == b && a != c) || (a == c && a != b) || (b == c && b != a)) {
        printf("Dreieck ist gleichschenklig!\n\n");
        result = 1;
    }
    // The squares of single-precision values are exact in double; no tolerance is allowed.
    double a2 = static_cast<double>(a) * a;
    double b2 = static_cast<double>(b) * b;
    double c2 = static_cast<double>(c) * c;
    if (static_cast<double>(a) == sqrt(b2 + c2) || static_cast<double>(b) == sqrt(a2 + c2) ||
        static_cast<double>(c) == sqrt(a2 + b2)) {
        printf("Dreieck ist rechtwinklig!\n\n");
        result = 1;
    }
    return result;
}

int main(int argc, char **argv) {
    if (argc != 4) {
        printf("Parameterfehler! Bitte 3 Parameter eingeben!\n\n");
        system("PAUSE");
        exit(1);
    }
    float a = to_float(atof(argv[1]));
    float b = to_float(atof(argv[2]));
    float c = to_float(atof(argv[3]));

    if (testparam(a, b, c) == 0) printf("Es ist ein beliebiges Dreieck!\n\n");

    system("PAUSE");
    return 0;
}
