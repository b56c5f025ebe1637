// userrecords: collects first name, name and birthday of three users, one screen per user,
// then shows the records again one screen per user.
#include <cstdio>
#include <cstdlib>

#include "conio.h"

struct UserRecord {
    char firstname[30];
    char name[30];
    char birthday[30];
};

// Fills the three records from the keyboard, one entry screen per user.
void swrite(UserRecord *user) {
    for (int i = 0; i < 3; i++) {
        clrscr();
        std::printf("USER [%d] : WRITE DATA\n\n", i + 1);
        std::printf("FIRSTNAME :      ");
        scan_word(user[i].firstname);
        std::printf("NAME      :      ");
        scan_word(user[i].name);
        std::printf("BIRTHDAY  :      ");
        scan_word(user[i].birthday);
    }
    std::printf("\n\n\a");
    std::system("Pause");
}

// Shows the three records, one screen per user, each ended by a key.
void sread(UserRecord *user) {
    for (int i = 0; i < 3; i++) {
        clrscr();
        std::printf("USER [%d] : READ DATA\n\n", i + 1);
        std::printf("FIRSTNAME :      ");
        std::printf("%s", user[i].firstname);
        std::printf("\nNAME      :      ");
        std::printf("%s", user[i].name);
        std::printf("\nBIRTHDAY  :      ");
        std::printf("%s", user[i].birthday);
        _getch();
    }
}

int main() {
    // Fields whose read fails stay empty.
    UserRecord user[3] = {};

    swrite(user);
    sread(user);
    std::printf("\n\n\a");
    std::system("PAUSE");
    return 0;
}
