// callbyref: passes one integer by value and the address of another, and shows both.
#include <cstdio>
#include <cstdlib>

static int callbyvalue(int value) {
    value = 2;  // changes only this copy
    return value;
}

static void callbyreference(int *value) { *value = 2; }

int main() {
    int first = 1;
    int second = 1;

    printf("\nCall by Value=%d", callbyvalue(first));
    callbyreference(&second);
    printf("\nCall by Reference=%d\n", second);

    system("PAUSE");
    return 0;
}
