// heapbubble: fills a heap array of 100 ints in descending order, lists it, sorts it with
// bubble, lists it again and releases it.
#include <cstdio>
#include <cstdlib>

#include "bubble.h"

static void list(const int *elements, int count) {
    for (int k = 1; k <= count; k++) printf("Pwrite[%d] Value %d\n", k, elements[k - 1]);
}

int main() {
    int count = 100;
    int *block = static_cast<int *>(malloc(count * sizeof(int)));
    if (block == nullptr) {
        printf("\nERROR IN SIZE OF HEAP! CANNOT SAVE %d BYTE(S)\n\n",
               static_cast<int>(count * sizeof(int)));
        system("PAUSE");
        exit(1);
    }

    int *p = block;
    for (int value = count; value >= 1; value--) {
        *p = value;
        p++;
    }

    list(block, count);
    bubble(block, count);
    system("PAUSE");
    list(block, count);

    free(block);
    system("PAUSE");
    return 0;
}
