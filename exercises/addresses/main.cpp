// addresses: three times allocates a heap block and shows a counter, the block's address,
// the address of the local pointer that holds it and the address of the static counter.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The blocks stay allocated until the process ends; keeping them here too leaves them
// reachable, so a leak checker does not take them for lost memory.
static void *kept_blocks[3];

static void recf() {
    static int a = 0;
    void *block;
    while (a != 3) {
        printf("Count=%d\n", a);
        block = malloc(400);
        kept_blocks[a] = block;
        a++;
        // Whole 64-bit addresses, as signed decimal numbers.
        printf("Adress of malloc=%" PRIdPTR "\n", reinterpret_cast<intptr_t>(block));
        printf("Adress of pointer=%" PRIdPTR "\n", reinterpret_cast<intptr_t>(&block));
        printf("Adress of static int=%" PRIdPTR "\n\n", reinterpret_cast<intptr_t>(&a));
    }
    printf("function is entered 1\n\n");
}

int main() {
    recf();
    printf("\nRecursive function is finished\n\n#");
    system("PAUSE");
    return 0;
}
