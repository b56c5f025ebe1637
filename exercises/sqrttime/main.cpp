// sqrttime: how many whole seconds 10000 square roots take, once without and once with
// screen output.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "conio.h"

// Square roots of 1 to 10000, timed in whole seconds. The first call computes silently;
// every later call writes each result over the previous one on row 10.
static float calctime(void)
{
    static int it = 0;
    time_t start, end;
    float r;

    start = time(NULL);
    for (int i = 1; i <= 10000; i++) {
        r = static_cast<float>(sqrt(static_cast<double>(i)));
        gotoxy(1, 10);
        if (it != 0) printf("Sulution of sqrt(%d)=%.3f\n\n", i, r);
    }
    end = time(NULL);
    float seconds = static_cast<float>(difftime(end, start));
    it = 1;
    return seconds;
}

int main(void)
{
    int count = 10000;
    float t1, t2;

    printf("<<<TIME CALCULATION>>>\n\n");
    printf("How long does it take to calculate %d sqrt?\n\n", count);

    t1 = calctime();
    gotoxy(1, 5);
    printf("difftime1=%.3f seconds", t1);

    t2 = calctime();
    gotoxy(1, 7);
    printf("difftime2=%.3f seconds\n\n", t2);

    gotoxy(1, 14);
    system("PAUSE");
    return 0;
}
