// arrayaddr: fills iarray with 1 to 5 and prints the elements 3, 4 and 5 reached through a
// pointer, in hexadecimal.
#include <cstdio>
#include <cstdlib>

int main() {
    // Room for a sixth element, zero: the last line shows it rather than memory beyond.
    int iarray[6] = {0};
    int i;
    int *pointer;

    for (i = 0; i < 5; i++) iarray[i] = i + 1;
    for (i = 1; i <= 3; i++) {
        pointer = &iarray[i + 2];
        printf("Value of adress iarray[%d]=%x\n", i + 2, static_cast<unsigned>(*pointer));
    }
    return system("PAUSE");
}
