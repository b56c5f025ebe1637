// arraysort over pipes: the menu, the data file written and read back, the row-wise sort,
// the file name dialog and the open errors. Drive C is each case's own temporary directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "run_program.h"

using testsupport::run;
using testsupport::TempDir;

namespace {

using Rows = std::vector<std::vector<int>>;

// Every screen of the program ends with this prompt, and each "x" in the key strings below answers
// one of them.
const std::string kPause = "Press any key to continue . . . \n";
// The program prints the menu on each pass of its loop, including after a key it does not take, so
// expected outputs hold one copy per key read at the menu.
const std::string kMenu =
    "<<<FILE WRITE, FILE READ, FILE SORT>>>\n\n\n"
    "Select (1) for [WRITE]\nSelect (2) for [READ]\nSelect (3) for [SORT]\n"
    "Select (4) for [FILENAME]\nSelect (0) for [END]\n\n";
// The final menu, where 0 is pressed, and the pause before the program ends; every expected output
// ends with it.
const std::string kEnd = kMenu + kPause;
// A WRITE that succeeds costs one key after the '1': the "x" for this pause.
const std::string kWrite =
    "<<<FUNCTION WRITE>>>\n\nWrite data in array\n>>Ready\nWrite data in file\n>>Ready\n\n" + kPause;
const std::string kRead = "<<<FUNCTION READ>>>\n\nRead data from file\n>>Ready\n\n" + kPause;

// The path appears as the program holds it, in drive-letter form such as C:\test.txt, not as the
// temporary directory it maps to.
std::string open_error(const std::string &path) {
    return "ERROR! Cannot open File [" + path + "]\n\n" + kPause;
}

// The expected screen has no typed name after the drive prefix: the name's characters never show
// in the output read from the pipe.
std::string filename_screen(char drive) {
    std::string d(1, drive);
    return "<<<FUNCTION FILENAME>>>\n\nSelect drive (A),(B),(C),(...),(Z)\n\n(" + d +
           ") entered\n\nPlease enter filename [*.*]\n" + d + ":\\>>Ready\n\n" + kPause;
}

// Each value is followed by a blank, the last one too, and each row ends with a line break; the
// row {1, 2, 3} gives "1 2 3 \n".
std::string print_rows(const Rows &rows) {
    std::string out;
    for (const auto &row : rows) {
        for (int v : row) out += std::to_string(v) + " ";
        out += "\n";
    }
    return out;
}

// SORT shows three screens, each ending in kPause, so every '3' in the key strings is followed by
// "xxx".
std::string sort_screens(const Rows &before, const Rows &after) {
    return "<<<FUNCTION SORT>>>\n\nCopy array [ic=ib]\n>>Ready\nStart <BUBBLESORT>\n>>Ready\n\n" +
           kPause + "<<<RESULT>>>\n\nArray before <BUBBLESORT>\n" + print_rows(before) +
           "\n>>Ready\n\n" + kPause + "<<<RESULT>>>\n\nArray after <BUBBLESORT>\n" +
           print_rows(after) + "\n>>Ready\n\n" + kPause;
}

// Each row is sorted on its own, so no value moves between rows.
Rows sorted_rows(Rows rows) {
    for (auto &row : rows) std::sort(row.begin(), row.end());
    return rows;
}

// Ten rows of ten from the values, zeros where they run out.
Rows rows_of(const std::vector<int> &values) {
    // Ten rows of ten zeros, so any place the values do not reach stays 0.
    Rows rows(10, std::vector<int>(10, 0));
    // Row-major order: value k goes to row k / 10, column k % 10, so k = 23 lands at rows[2][3];
    // values past the hundredth are dropped.
    for (std::size_t k = 0; k < values.size() && k < 100; ++k) rows[k / 10][k % 10] = values[k];
    return rows;
}

// The numbers of a data file, each expected to end with a comma.
std::vector<int> parse_file(const std::string &text) {
    std::vector<int> values;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Text after the last comma is never parsed, so a number without a comma is not counted.
        std::size_t comma = text.find(',', pos);
        if (comma == std::string::npos) break;
        // atoi skips leading white space, so blanks or line breaks after a comma do not change the
        // value.
        values.push_back(std::atoi(text.substr(pos, comma - pos).c_str()));
        pos = comma + 1;
    }
    return values;
}

// Rows that a bubble sort can get wrong: reversed, duplicates, negatives, sorted, and
// rows whose values would move between rows if the sort ran over the whole array.
std::vector<int> fixture_values() {
    // 10 + 10 + 10 + 10 + 60 values, exactly 100, so rows_of fills the whole array.
    std::vector<int> v;
    for (int i = 10; i >= 1; --i) v.push_back(i);
    for (int x : {5, 3, 5, 1, 3, 1, 5, 3, 1, 5}) v.push_back(x);
    for (int x : {-1, 7, -100, 0, 42, -7, 3, 2, 1, 0}) v.push_back(x);
    for (int i = 1; i <= 10; ++i) v.push_back(i);
    // The last six rows hold 100 down to 41, each row in falling order.
    for (int i = 0; i < 60; ++i) v.push_back(100 - i);
    return v;
}

std::string as_file(const std::vector<int> &values, const std::string &after_comma = "",
                    const std::string &before_number = "") {
    std::string text;
    // after_comma follows every comma and before_number comes before every number; ({1, 2}, "\n")
    // gives "1,\n2,\n".
    for (int x : values) text += before_number + std::to_string(x) + "," + after_comma;
    return text;
}

TEST(ArraySort, WriteGivesTheSameFileInEveryRun) {
    TempDir first, second;
    for (const TempDir *dir : {&first, &second}) {
        // Keys "1x0": WRITE, answer its pause, then end; the directory passed is drive C of the
        // run.
        auto r = run("arraysort", "1x0", dir->path());
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.out, kMenu + kWrite + kEnd);
        EXPECT_EQ(r.status, 0);
    }
    std::string text = first.read("test.txt");
    // Two fresh runs write the same file, so the number generator starts in the same state every
    // run.
    EXPECT_EQ(text, second.read("test.txt"));

    // One line of 100 comma-terminated numbers from 1 to 100, no line end.
    EXPECT_EQ(text.find_first_not_of("0123456789,"), std::string::npos) << text;
    EXPECT_EQ(text.back(), ',');
    auto values = parse_file(text);
    ASSERT_EQ(values.size(), 100u);
    // Rebuilding the text from the parsed values gives it back exactly, so no number has a sign, a
    // leading zero or a blank.
    EXPECT_EQ(as_file(values), text);
    for (int v : values) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 100);
    }
    EXPECT_GT(std::count(values.begin(), values.end(), values[0]), 0);
    // values[0] cannot make up all 100 values, so the file is not one number repeated.
    EXPECT_LT(std::count(values.begin(), values.end(), values[0]), 100) << "not random";

    // A second WRITE in the same run continues the sequence.
    TempDir twice;
    // Two WRITEs in one run: the second file differs from a fresh run's file yet still holds 100
    // numbers.
    auto r = run("arraysort", "1x1x0", twice.path());
    EXPECT_EQ(r.out, kMenu + kWrite + kMenu + kWrite + kEnd);
    EXPECT_NE(twice.read("test.txt"), text);
    EXPECT_EQ(parse_file(twice.read("test.txt")).size(), 100u);
}

TEST(ArraySort, WrittenFileReadsBackAndSortsRowByRow) {
    TempDir dir;
    // WRITE, READ, SORT with its three pauses, then end; the expected rows come from the file this
    // run wrote.
    auto r = run("arraysort", "1x2x3xxx0", dir.path());
    Rows written = rows_of(parse_file(dir.read("test.txt")));
    EXPECT_EQ(r.out, kMenu + kWrite + kMenu + kRead + kMenu +
                         sort_screens(written, sorted_rows(written)) + kEnd);
    EXPECT_EQ(r.status, 0);
}

struct ReadCase {
    const char *name;
    std::string file;
    Rows read;  // the read array after READ
};

TEST(ArraySort, ReadAcceptsTheFileLayouts) {
    const std::vector<int> values = fixture_values();
    // Fifty values fill rows 0 to 4; rows 5 to 9 stay zero.
    std::vector<int> fifty(values.begin(), values.begin() + 50);
    const ReadCase cases[] = {
        {"one line", as_file(values), rows_of(values)},
        {"line breaks after the commas", as_file(values, "\n"), rows_of(values)},
        {"blanks and line breaks before the numbers", as_file(values, "", " \n\t "), rows_of(values)},
        {"CRLF line ends", as_file(values, "\r\n"), rows_of(values)},
        {"50 numbers fill rows 0 to 4", as_file(fifty), rows_of(fifty)},
        {"a character other than a comma stops the reading", "1,2,3;4,5,", rows_of({1, 2, 3})},
        {"an empty file", "", rows_of({})},
        {"numbers beyond the int range saturate", "99999999999,-99999999999,7,",
         rows_of({INT_MAX, INT_MIN, 7})},
    };
    for (const ReadCase &c : cases) {
        TempDir dir;
        dir.write("test.txt", c.file);
        // READ with its pause, then SORT with its three pauses; the "before" screen shows the
        // array READ loaded.
        auto r = run("arraysort", "2x3xxx0", dir.path());
        EXPECT_FALSE(r.timed_out) << c.name;
        EXPECT_EQ(r.out, kMenu + kRead + kMenu + sort_screens(c.read, sorted_rows(c.read)) + kEnd)
            << c.name;
        EXPECT_EQ(r.status, 0) << c.name;
    }
}

TEST(ArraySort, ReadArrayIsKeptApartFromTheWriteArray) {
    const Rows zeros = rows_of({});
    const Rows fixture = rows_of(fixture_values());
    struct Case {
        const char *name;
        std::string keys;
        std::string out;
    } cases[] = {
        {"sort before any read shows zeros", "3xxx0", kMenu + sort_screens(zeros, zeros) + kEnd},
        // WRITE replaces the file but not what READ loaded; SORT twice shows the same data.
        {"write after read", "2x1x3xxx3xxx0",
         kMenu + kRead + kMenu + kWrite + kMenu + sort_screens(fixture, sorted_rows(fixture)) +
             kMenu + sort_screens(fixture, sorted_rows(fixture)) + kEnd},
    };
    for (const Case &c : cases) {
        TempDir dir;
        // Each case starts with the fixture in test.txt, so READ loads the fixture and a later
        // WRITE replaces the file after that.
        dir.write("test.txt", as_file(fixture_values()));
        auto r = run("arraysort", c.keys, dir.path());
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.status, 0) << c.name;
    }
}

TEST(ArraySort, MenuKeys) {
    struct Case {
        const char *name;
        std::string keys;
        std::string out;
    } cases[] = {
        {"invalid keys redraw the menu", "5x \n0", kMenu + kMenu + kMenu + kMenu + kEnd},
        {"a key with a prefix code redraws twice", "\xe0H0", kMenu + kMenu + kEnd},
        {"end right away", "0", kEnd},
    };
    for (const Case &c : cases) {
        TempDir dir;
        auto r = run("arraysort", c.keys, dir.path());
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.status, 0) << c.name;
    }
}

struct FileCase {
    const char *name;
    std::string keys;
    std::string out;
};

TEST(ArraySort, FileNameDialogAndOpenErrors) {
    // 150 characters, more than the path buffer of 99 can take.
    const std::string longname(150, 'n');
    const FileCase cases[] = {
        {"missing file", "2x0", kMenu + open_error("C:\\test.txt") + kEnd},
        {"drive without a directory", "4qdata.txt\nx1x0",
         kMenu + filename_screen('Q') + kMenu + open_error("Q:\\data.txt") + kEnd},
        {"digits and punctuation at the drive prompt are ignored", "41;.?cd.txt\nx2x0",
         kMenu + filename_screen('C') + kMenu + open_error("C:\\d.txt") + kEnd},
        {"upper-case drive letter", "4Cd.txt\nx2x0",
         kMenu + filename_screen('C') + kMenu + open_error("C:\\d.txt") + kEnd},
        // The second code of a key without a character is no drive letter.
        {"arrow key at the drive prompt", "4\xe0Hcd.txt\nx2x0",
         kMenu + filename_screen('C') + kMenu + open_error("C:\\d.txt") + kEnd},
        {"a typed alpha at the drive prompt is a key of its own", "4\xCE\xB1" "cd.txt\nx2x0",
         kMenu + filename_screen('C') + kMenu + open_error("C:\\d.txt") + kEnd},
        {"empty name gives the drive's root", "4c\nx1x2x0",
         kMenu + filename_screen('C') + kMenu + open_error("C:\\") + kMenu + open_error("C:\\") + kEnd},
        {"name with blanks and a directory", "4csub dir\\my file.txt\nx2x0",
         kMenu + filename_screen('C') + kMenu + open_error("C:\\sub dir\\my file.txt") + kEnd},
        // The path buffer holds 99 characters: the drive, colon, backslash and 96 of the name.
        {"over-long name is cut", "4c" + longname + "\nx2x0",
         kMenu + filename_screen('C') + kMenu + open_error("C:\\" + std::string(96, 'n')) + kEnd},
    };
    for (const FileCase &c : cases) {
        TempDir dir;
        // Drive Q is set the same way in every case, as the "drive without a directory" case
        // expects.
        auto r = run("arraysort", c.keys, dir.path(), {{"SUITE_DRIVE_Q", ""}});
        EXPECT_FALSE(r.timed_out) << c.name;
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.status, 0) << c.name;
    }
}

TEST(ArraySort, FileNameChoosesWhereWriteAndReadGo) {
    TempDir c_drive, q_drive;
    // A decoy in drive C: it must stay unchanged once the dialog points WRITE and READ at
    // Q:\data.txt.
    c_drive.write("test.txt", "not this one");
    auto r = run("arraysort", "4qdata.txt\nx1x2x3xxx0", c_drive.path(),
                 {{"SUITE_DRIVE_Q", q_drive.path()}});
    Rows written = rows_of(parse_file(q_drive.read("data.txt")));
    EXPECT_EQ(r.out, kMenu + filename_screen('Q') + kMenu + kWrite + kMenu + kRead + kMenu +
                         sort_screens(written, sorted_rows(written)) + kEnd);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(c_drive.read("test.txt"), "not this one");
    // The same generator state as the default file of a fresh run.
    TempDir fresh;
    run("arraysort", "1x0", fresh.path());
    // The dialog does not advance the generator, so the file matches the first WRITE of a fresh
    // run.
    EXPECT_EQ(q_drive.read("data.txt"), fresh.read("test.txt"));
}

}  // namespace
