// divider: output voltage of a loaded voltage divider (R1 in series with R2, the load
// parallel to R2) for seven load resistances from 0 to 10^6 ohm.
#include <cstdio>

#include "conio.h"

int main() {
    int R1 = 100;   // ohm
    int R2 = 100;   // ohm
    float U = 10.0f;  // volt
    float RL[7];    // load resistances, ohm
    float U2[7];    // voltage across R2 and the load, volt
    float Rg;       // total resistance, ohm

    clrscr();

    RL[0] = 0.0f;
    float x = 1.0f;
    for (int i = 1; i <= 6; i++) {
        x = x * 10.0f;
        RL[i] = x;
    }

    for (int i = 0; i <= 6; i++) {
        Rg = R1 + (R2 * RL[i]) / (R2 + RL[i]);
        U2[i] = (R2 * RL[i] * U) / ((R2 + RL[i]) * Rg);
        std::printf("U2.%d = %.3f Volt \n\n", i + 1, static_cast<double>(U2[i]));
    }
    _getch();
    return 0;
}
