// bubble: count - 1 full passes over adjacent pairs, swapping a pair whose earlier element
// is the greater one.
#include "bubble.h"

void bubble(int *elements, int count) {
    for (int pass = 0; pass < count - 1; pass++) {
        int *p = elements;  // every pass starts again at the first element
        for (int k = 0; k < count - 1; k++) {
            if (*p > *(p + 1)) {
                int keep = *p;
                *p = *(p + 1);
                *(p + 1) = keep;
            }
            p++;
        }
    }
}
