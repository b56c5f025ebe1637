// The formula calculators and the record-entry programs on a terminal: what each screen
// shows after clrscr, gotoxy and the echoed line input, where the cursor waits, and how many
// keys a run takes.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "pty_harness.h"
#include "screen_checks.h"
#include "run_program.h"

using pty::PtySession;
using pty::screen_is;
using pty::wait_cursor;
using testsupport::program_path;
using testsupport::TempDir;

namespace {

using ProgramScreens = pty::ScreenTest;

// Each case starts its own session, so the two sign cases share no state.
TEST_F(ProgramScreens, ComplexPolarPlacesEachLineOnItsRow) {
    struct Case {
        const char *a, *b;
        std::vector<std::string> screen;
    } cases[] = {
        {"3", "4",
         {"z=a+jb", "", "Wert fuer Variable a eingeben:3", "Wert fuer Variable b eingeben:4", "",
          "z=3+j4", "", "Phase=53.130100", "", "Betrag=5.000000"}},
        {"3", "-4",
         {"z=a+jb", "", "Wert fuer Variable a eingeben:3", "Wert fuer Variable b eingeben:-4", "",
          "z=3+j-4", "", "Phase=-53.130100", "", "Betrag=5.000000"}},
    };
    for (const auto &c : cases) {
        // Only b differs between the cases, so it labels any failure.
        SCOPED_TRACE(c.b);
        PtySession s(program_path("complexpolar"));
        ASSERT_TRUE(s.wait_for_text_at(0, 2, "Wert fuer Variable a eingeben:"));
        // Column 30 is the length of the prompt, so the cursor waits right after its colon.
        ASSERT_TRUE(wait_cursor(s, 30, 2));
        s.type(std::string(c.a) + "\r");
        ASSERT_TRUE(s.wait_for_text_at(0, 3, "Wert fuer Variable b eingeben:"));
        ASSERT_TRUE(wait_cursor(s, 30, 3));
        s.type(std::string(c.b) + "\r");
        ASSERT_TRUE(s.wait_for_text_at(0, 9, "Betrag="));
        // The cursor stays at the end of the Betrag line, with no line end: for 5.000000 that is
        // column 15, the length of Betrag=5.000000.
        ASSERT_TRUE(wait_cursor(s, static_cast<int>(c.screen[9].size()), 9));
        EXPECT_TRUE(screen_is(s, c.screen));
        s.type("k");
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(s.exit_status(), 0);
    }
}

// One line of input: the test waits for the cursor at (col, row) before typing it.
struct Entry {
    int col, row;      // where the cursor waits for the line
    std::string line;  // typed, then Enter
};

// Each program reads its entries, prints its result and ends on a single key.
TEST_F(ProgramScreens, FormulaProgramsShowTheirResultAndWaitForOneKey) {
    struct Case {
        const char *program;
        std::vector<Entry> entries;
        std::vector<std::string> screen;
        // For quadratic the x2 line ends with a line feed, so the wait is at (0, 9); formula's
        // c=3.000000 has none, so the wait is at column 10 on its own row 7.
        int key_col, key_row;  // where the cursor waits for the last key
    } cases[] = {
        {"quadratic", {{11, 2, "-3"}, {11, 4, "2"}},
         {"f(x)=xx+bx+c=0", "", "Variable b=-3", "", "Variable c=2", "", "", "x1=2.000", "x2=1.000"},
         0, 9},
        {"formula", {{2, 3, "10"}, {2, 5, "1"}},
         {"c=a-(4,5*b)-(b*10,2)", "", "Variable a eingeben", "a=10", "Variable b eingeben", "b=1",
          "", "c=3.000000"},
         10, 7},
        {"divider", {},
         {"U2.1 = 0.000 Volt", "", "U2.2 = 0.833 Volt", "", "U2.3 = 3.333 Volt", "",
          "U2.4 = 4.762 Volt", "", "U2.5 = 4.975 Volt", "", "U2.6 = 4.998 Volt", "",
          "U2.7 = 5.000 Volt"},
         0, 14},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        PtySession s(program_path(c.program));
        // Waiting for the cursor before each entry keeps typed text from arriving ahead of its
        // prompt; the entry columns are the prompt lengths, 11 for Variable b= and 2 for a=.
        for (const Entry &e : c.entries) {
            ASSERT_TRUE(wait_cursor(s, e.col, e.row));
            s.type(e.line + "\r");
        }
        // The last expected line, on row size - 1, shows that all output is on screen before it is
        // compared.
        ASSERT_TRUE(s.wait_for_text_at(0, static_cast<int>(c.screen.size()) - 1, c.screen.back()));
        ASSERT_TRUE(wait_cursor(s, c.key_col, c.key_row));
        EXPECT_TRUE(screen_is(s, c.screen));
        s.type(" ");
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(s.exit_status(), 0);
    }
}

// Three users of four fields each, then four keys: three to page through the users and one to end.
TEST_F(ProgramScreens, UserFormSevenScreensAndFourKeys) {
    PtySession s(program_path("userform"));
    // The second name is 40 letters long and the first zip code starts with a zero; both come back
    // changed on the display screens.
    const char *const users[3][4] = {{"Doe", "John", "-7", "01234"},
                                     {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn", "Jane", "30", "99999"},
                                     {"Poe", "Edgar", "40", "10115"}};
    // Every label is 14 characters, which is where the cursor waits for its field.
    const char *const labels[4] = {"NAME         :", "FIRSTNAME    :", "AGE          :",
                                   "ZIPCODE      :"};
    for (int i = 0; i < 3; ++i) {
        std::string title = "Please enter data of user [" + std::to_string(i + 1) + "]";
        ASSERT_TRUE(s.wait_for_text_at(0, 0, title));
        std::vector<std::string> screen = {title, ""};
        for (int f = 0; f < 4; ++f) {
            ASSERT_TRUE(s.wait_for_text_at(0, 2 + f, labels[f]));
            ASSERT_TRUE(wait_cursor(s, 14, 2 + f));
            screen.push_back(labels[f]);
            // The entry screen as a whole, just before its last field is typed.
            if (f == 3) {
                EXPECT_TRUE(screen_is(s, screen));
            }
            // Input is echoed, so the row the test expects gains the typed text after its label.
            screen.back() += users[i][f];
            s.type(std::string(users[i][f]) + "\r");
        }
    }
    ASSERT_TRUE(s.wait_for_text_at(0, 0, "NOW YOU WILL SEE THE ENTERED USER DATA"));
    // Column 38 is the length of the heading, so no line end follows it.
    ASSERT_TRUE(wait_cursor(s, 38, 0));
    EXPECT_TRUE(screen_is(s, {"NOW YOU WILL SEE THE ENTERED USER DATA"}));

    // The 40-letter name shows only its first 24 letters, and the zip code 01234 shows as 1234.
    const std::vector<std::vector<std::string>> shown = {
        {"Userdata of user [1]", "", "NAME         :Doe", "FIRSTNAME    :John", "AGE          :-7",
         "ZIPCODE      :1234"},
        {"Userdata of user [2]", "", "NAME         :ABCDEFGHIJKLMNOPQRSTUVWX", "FIRSTNAME    :Jane",
         "AGE          :30", "ZIPCODE      :99999"},
        {"Userdata of user [3]", "", "NAME         :Poe", "FIRSTNAME    :Edgar", "AGE          :40",
         "ZIPCODE      :10115"},
    };
    for (const auto &screen : shown) {
        s.type("x");
        ASSERT_TRUE(s.wait_for_text_at(0, 0, screen[0]));
        // The cursor waits at (0, 6), on the row below the zip code line.
        ASSERT_TRUE(wait_cursor(s, 0, 6));
        EXPECT_TRUE(screen_is(s, screen));
        // The program is still running while these screens are paged.
        EXPECT_FALSE(s.exited());
    }
    // The fourth key ends the program.
    s.type("x");
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
}

// Two words typed at the NAME prompt fill two fields.
TEST_F(ProgramScreens, UserFormTwoWordsOnOneLineFillTwoFields) {
    PtySession s(program_path("userform"));
    ASSERT_TRUE(wait_cursor(s, 14, 2));
    s.type("Doe John\r");
    // The first name is taken from the same line: its label and the next follow at once.
    ASSERT_TRUE(s.wait_for_text_at(0, 3, "FIRSTNAME    :AGE          :"));
    // Column 28 is 14 + 14: the cursor stands after both labels on row 3, waiting for the age.
    ASSERT_TRUE(wait_cursor(s, 28, 3));
    EXPECT_TRUE(screen_is(s, {"Please enter data of user [1]", "", "NAME         :Doe John",
                              "FIRSTNAME    :AGE          :"}));
}

// Three users of three fields are entered, a pause follows, then each is shown again until a key,
// and a second pause ends the run.
TEST_F(ProgramScreens, UserRecordsSixScreensThreeKeysAndTwoPauses) {
    PtySession s(program_path("userrecords"));
    // The birthdays differ in form and are shown back exactly as typed.
    const char *const users[3][3] = {{"Ann", "Lee", "1990-01-31"},
                                     {"Bob", "Roe", "1.2.1985"},
                                     {"Cy", "Poe", "2000"}};
    // Each label pads to 17 characters, where the cursor waits.
    const char *const labels[3] = {"FIRSTNAME :      ", "NAME      :      ", "BIRTHDAY  :      "};
    // The screen is rebuilt for each user, so after the loop it holds the third user's entry
    // screen.
    std::vector<std::string> screen;
    for (int i = 0; i < 3; ++i) {
        std::string title = "USER [" + std::to_string(i + 1) + "] : WRITE DATA";
        ASSERT_TRUE(s.wait_for_text_at(0, 0, title));
        screen = {title, ""};
        for (int f = 0; f < 3; ++f) {
            ASSERT_TRUE(s.wait_for_text_at(0, 2 + f, labels[f]));
            ASSERT_TRUE(wait_cursor(s, 17, 2 + f));
            screen.push_back(std::string(labels[f]) + users[i][f]);
            s.type(std::string(users[i][f]) + "\r");
        }
    }
    // Two line feeds and the bell below the third entry, then the pause.
    ASSERT_TRUE(s.wait_for_text_at(0, 7, "Press any key to continue . . ."));
    // Rows 5 and 6 stay blank, and the pause lands on row 7.
    screen.push_back("");
    screen.push_back("");
    screen.push_back("Press any key to continue . . .");
    EXPECT_TRUE(screen_is(s, screen));
    // The bell leaves no mark on the screen, so it is looked for in the raw output.
    EXPECT_NE(s.output().find('\a'), std::string::npos);
    s.type("p");

    for (int i = 0; i < 3; ++i) {
        std::string title = "USER [" + std::to_string(i + 1) + "] : READ DATA";
        ASSERT_TRUE(s.wait_for_text_at(0, 0, title));
        std::string birthday = std::string(labels[2]) + users[i][2];
        // The key wait stands right after the birthday, with no line end.
        ASSERT_TRUE(wait_cursor(s, static_cast<int>(birthday.size()), 4));
        screen = {title, "", std::string(labels[0]) + users[i][0], std::string(labels[1]) + users[i][1],
                  birthday};
        EXPECT_TRUE(screen_is(s, screen));
        EXPECT_FALSE(s.exited());
        s.type("k");
    }
    // The third key gives the two line feeds, the bell and the second pause below it.
    ASSERT_TRUE(s.wait_for_text_at(0, 6, "Press any key to continue . . ."));
    // Here the first line feed ends the birthday row on row 4, so only row 5 is blank, and the
    // pause stands on row 6.
    screen.push_back("");
    screen.push_back("Press any key to continue . . .");
    EXPECT_TRUE(screen_is(s, screen));
    // The program still waits for the final key of the second pause.
    EXPECT_FALSE(s.exited());
    s.type("p");
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), 0);
}

}  // namespace
