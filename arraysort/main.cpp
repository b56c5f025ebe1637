// arraysort: a menu around two 10 x 10 int arrays and one text file. WRITE fills one array
// with pseudo-random numbers and writes it to the file, READ reads the file into the other,
// SORT bubble-sorts a copy of that one row by row, FILENAME chooses the file's drive and name.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "conio.h"
#include "datafile.h"

namespace {

// State of the pseudo-random generator. It is never seeded, so every run yields the same
// sequence and two runs write the same file.
std::uint32_t random_state = 1;

// The next pseudo-random number, 0 to 32767 (a linear congruential sequence, computed in
// unsigned arithmetic so that it wraps around).
int next_random() {
    random_state = random_state * 1103515245u + 12345u;
    return static_cast<int>((random_state / 65536u) % 32768u);
}

// Prints the 10 rows of an array, each value followed by a blank.
void print_array(int a[10][10]) {
    for (int i = 0; i < 10; i++) {
        for (int j = 0; j < 10; j++) std::printf("%d ", a[i][j]);
        std::printf("\n");
    }
}

}  // namespace

// Fills ia with numbers from 1 to 100 and writes them to the file, each as "%d,". A write
// that fails leaves the file as it was and is reported instead of ">>Ready".
void write(int ia[10][10], const char *file) {
    clrscr();
    DataOutput out;
    if (!open_data_output(file, &out)) {
        std::printf("ERROR! Cannot open File [%s]\n\n", file);
        std::system("Pause");
        return;
    }
    std::printf("<<<FUNCTION WRITE>>>\n\n");
    std::printf("Write data in array\n");
    for (int i = 0; i < 10; i++) {
        for (int j = 0; j < 10; j++) {
            int r = next_random();
            ia[i][j] = static_cast<int>((100 * r) / 32768.0) + 1;
        }
    }
    std::printf(">>Ready\n");
    std::printf("Write data in file\n");
    write_values(out.f, ia);
    if (close_data_output(&out))
        std::printf(">>Ready\n\n");
    else
        std::printf("ERROR! Cannot write File [%s]\n\n", file);
    std::system("Pause");
}

// Reads up to 100 numbers from the file into ib; elements without a number keep their value.
void read(int ib[10][10], const char *file) {
    clrscr();
    FILE *f = open_data_input(file);
    if (f == nullptr) {
        std::printf("ERROR! Cannot open File [%s]\n\n", file);
        std::system("Pause");
        return;
    }
    std::printf("<<<FUNCTION READ>>>\n\n");
    std::printf("Read data from file\n");
    read_values(f, ib);
    std::printf(">>Ready\n\n");
    std::fclose(f);
    std::system("Pause");
}

// Sorts a copy of ib row by row (values never move between rows) and shows both arrays.
void sort(int ib[10][10]) {
    int ic[10][10];

    clrscr();
    std::printf("<<<FUNCTION SORT>>>\n\n");
    std::printf("Copy array [ic=ib]\n");
    for (int i = 0; i < 10; i++) {
        for (int j = 0; j < 10; j++) ic[i][j] = ib[i][j];
    }
    std::printf(">>Ready\n");
    std::printf("Start <BUBBLESORT>\n");
    for (int i = 0; i < 10; i++) {
        for (int pass = 0; pass < 9; pass++) {
            for (int j = 0; j < 9; j++) {
                if (ic[i][j] > ic[i][j + 1]) {
                    int t = ic[i][j];
                    ic[i][j] = ic[i][j + 1];
                    ic[i][j + 1] = t;
                }
            }
        }
    }
    std::printf(">>Ready\n\n");
    std::system("Pause");

    clrscr();
    std::printf("<<<RESULT>>>\n\n");
    std::printf("Array before <BUBBLESORT>\n");
    print_array(ib);
    std::printf("\n>>Ready\n\n");
    std::system("pause");

    clrscr();
    std::printf("<<<RESULT>>>\n\n");
    std::printf("Array after <BUBBLESORT>\n");
    print_array(ic);
    std::printf("\n>>Ready\n\n");
    std::system("Pause");
}

// Asks for a drive letter and a file name and stores "<drive>:\<name>" in file.
int filename(char *file) {
    clrscr();
    std::printf("<<<FUNCTION FILENAME>>>");
    std::printf("\n\nSelect drive (A),(B),(C),(...),(Z)\n\n");

    int key;
    do {
        key = _getch();
        // A key without a character code must not pick the drive of its second code; a
        // typed α has the prefix's code but is a key of its own.
        if (platform_key_is_prefix()) {
            _getch();
            continue;
        }
        if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
    } while (key < 'A' || key > 'Z');
    char drive[2] = {static_cast<char>(key), '\0'};

    std::printf("(%s) entered\n\n", drive);
    std::printf("Please enter filename [*.*]\n%s:\\", drive);

    // A line longer than the buffer is cut, and the path buffer takes 96 characters of the
    // name after the drive letter, colon and backslash.
    char name[100] = "";
    gets(name);
    char path[100];
    std::snprintf(path, sizeof path, "%s:\\%.96s", drive, name);
    std::strcpy(file, path);

    std::printf(">>Ready\n\n");
    std::system("Pause");
    return 1;
}

int main() {
    int ia[10][10] = {};
    int ib[10][10] = {};  // all zeros until the first READ
    char file[1000] = "C:\\test.txt";

    for (;;) {
        clrscr();
        std::printf("<<<FILE WRITE, FILE READ, FILE SORT>>>\n\n\n");
        std::printf("Select (1) for [WRITE]\n");
        std::printf("Select (2) for [READ]\n");
        std::printf("Select (3) for [SORT]\n");
        std::printf("Select (4) for [FILENAME]\n");
        std::printf("Select (0) for [END]\n\n");

        int key = _getch();
        if (key == '0') break;
        switch (key) {
        case '1': write(ia, file); break;
        case '2': read(ib, file); break;
        case '3': sort(ib); break;
        case '4': filename(file); break;
        default: break;
        }
    }
    std::system("PAUSE");
    return 0;
}
