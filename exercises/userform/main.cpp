// userform: collects name, first name, age and postal code of three users, one screen per
// user, then shows the records again one screen per user.
#include <cstdio>

#include "conio.h"

struct UserData {
    char name[25];
    char firstname[25];
    int age;
    int zipcode;
};

int main() {
    // Fields whose read fails stay empty or 0.
    UserData user[3] = {};

    for (int i = 0; i < 3; i++) {
        clrscr();
        std::printf("Please enter data of user [%d]\n\n", i + 1);
        std::printf("NAME         :");
        scan_word(user[i].name);
        std::printf("FIRSTNAME    :");
        scan_word(user[i].firstname);
        std::printf("AGE          :");
        scan_int(&user[i].age);
        std::printf("ZIPCODE      :");
        scan_int(&user[i].zipcode);
    }

    clrscr();
    std::printf("NOW YOU WILL SEE THE ENTERED USER DATA");
    _getch();

    for (int i = 0; i < 3; i++) {
        clrscr();
        std::printf("Userdata of user [%d]\n\n", i + 1);
        std::printf("NAME         :");
        std::printf("%s\n", user[i].name);
        std::printf("FIRSTNAME    :");
        std::printf("%s\n", user[i].firstname);
        std::printf("AGE          :");
        std::printf("%d\n", user[i].age);
        std::printf("ZIPCODE      :");
        std::printf("%d\n", user[i].zipcode);
        _getch();
    }
    return 0;
}
