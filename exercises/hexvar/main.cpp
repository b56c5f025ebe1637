// hexvar: prints the addresses of three variables in hexadecimal.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main() {
    int32_t var1, var2, var3;  // never assigned: only their addresses are shown

    // Whole 64-bit addresses, lowercase hexadecimal without a prefix.
    printf("\nVar1=%" PRIxPTR "\n", reinterpret_cast<uintptr_t>(&var1));
    printf("Var1=%" PRIxPTR "\n", reinterpret_cast<uintptr_t>(&var2));
    printf("Var1=%" PRIxPTR "\n", reinterpret_cast<uintptr_t>(&var3));
    return system("PAUSE");
}
