// callstruct: passes a single field and a whole record, each once by value and once by
// pointer, and shows which changes reach the caller.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

struct ContactData {
    int32_t zipcode;
    int32_t telnr;
};

static void cbv118(int32_t zipcode) { printf("cbv118 Zipcode=%d\n\n", zipcode); }

static void cbr118(int32_t *telnr) {
    printf("cbr118 Telnr =%d\n\n", *telnr);
    *telnr = 2718281;
}

static void cbv119(ContactData contact) {
    printf("cbv119 Zipcode=%d\n", contact.zipcode);
    printf("cbv119 Telnr =%d\n\n", contact.telnr);
}

static void cbr119(ContactData *contact) {
    contact->telnr = 1618033;
    contact->zipcode = 77632;
    printf("cbr119 Zipcode=%d\n", contact->zipcode);
    printf("cbr119 Telnr =%d\n\n", contact->telnr);
}

int main() {
    ContactData contact = {77654, 3141592};

    cbv118(contact.zipcode);
    cbr118(&contact.telnr);
    cbv119(contact);
    cbr119(&contact);

    system("PAUSE");
    return 0;
}
