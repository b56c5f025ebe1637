// complexpolar: phase angle in degrees and magnitude of the complex number a + jb, with
// the two integers typed by the user.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "conio.h"

namespace {


}  // namespace

// The argument of a + jb in degrees, from -180 to +180.
float Phase(int a, int b) {
    float phi = static_cast<float>(std::atan2(static_cast<double>(b), static_cast<double>(a)));
    return static_cast<float>(phi * 360.0f / 6.283185307179586);
}

// The magnitude of a + jb. The sum of squares is a 32-bit int that wraps around, so a
// sum past 2^31 - 1 turns negative and its root is not a number.
float Betrag(int a, int b) {
    std::uint32_t ua = static_cast<std::uint32_t>(a);
    std::uint32_t ub = static_cast<std::uint32_t>(b);
    auto sum = static_cast<std::int32_t>(ua * ua + ub * ub);
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

int main() {
    // An unreadable number leaves its variable at 0.
    int a = 0;
    int b = 0;

    clrscr();
    gotoxy(1, 1);
    std::printf("z=a+jb\n\n");
    std::printf("Wert fuer Variable a eingeben:");
    scan_int(&a);
    gotoxy(1, 4);
    std::printf("Wert fuer Variable b eingeben:");
    scan_int(&b);
    gotoxy(1, 6);
    std::printf("z=%d+j%d", a, b);
    gotoxy(1, 8);
    std::printf("Phase=%f", static_cast<double>(Phase(a, b)));
    gotoxy(1, 10);
    std::printf("Betrag=%f", static_cast<double>(Betrag(a, b)));
    _getch();
    return 0;
}
