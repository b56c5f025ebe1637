// The main menu, the options dialog and the file name dialog driven by keys: which keys
// act, what each changes in the record and what the screen shows.
#include "platform/runtime.h"
#include "queens_fixture.h"

namespace {

using queenstest::colour_at;
using queenstest::QueensTest;
using queenstest::start_settings;
using queenstest::text_at;

// The first accepted key picks the drive, a letter of either case. Later keys build the name, and
// Enter stores it, using ndame.txt when nothing was typed. The name keeps at most 17 characters,
// and later ones are dropped. Backspace empties the whole name, so Enter right after it gives the
// default again. Letters, digits, backslash, dot and underscore are kept. Dashes, colons, blanks,
// codes above 127, the two-byte arrow and function key sequences, and a typed alpha are all
// ignored.
TEST_F(QueensTest, FileNameDialogStoresThePathBuiltFromItsKeys) {
    struct Case {
        const char *name;
        std::string keys;
        const char *path;
    } cases[] = {
        {"drive d, Enter at once keeps the default name", "d\r", "D:\\ndame.txt"},
        {"typed name without extension", "dabc\r", "D:\\abc"},
        {"upper-case drive", "Qx\r", "Q:\\x"},
        {"z is Z", "z\r", "Z:\\ndame.txt"},
        {"18 characters keep 17", "cabcdefghijklmnopqr\r", "C:\\abcdefghijklmnopq"},
        {"Backspace restores the default", "dabc\b\r", "D:\\ndame.txt"},
        {"Backspace then a key", "dabc\bx\r", "D:\\x"},
        {"'-', ':' and blank are ignored", "da-b:c d\r", "D:\\abcd"},
        {"backslash, dot and underscore are kept", "ddir\\my_file.txt\r", "D:\\dir\\my_file.txt"},
        {"digits, punctuation and Enter at the drive prompt are ignored", "12.:\r-e\r", "E:\\ndame.txt"},
        {"digits in the name", "d2024\r", "D:\\2024"},
        {"codes above 127 are ignored", "d\xE4" "b\x81\r", "D:\\b"},
        {"an arrow key types nothing", "\xE0Hd\xE0K" "a\xE0M\r", "D:\\a"},
        {"a function key types nothing", std::string("\0;d\0<b\r", 7), "D:\\b"},
        {"'e' is an ordinary letter", "ee\r", "E:\\e"},
        {"a typed alpha is a key of its own, not a prefix", "\xCE\xB1" "d\xCE\xB1" "b\r", "D:\\b"},
    };
    // A fresh record per case, so every case starts from the default C:\ndame.txt.
    for (const Case &c : cases) {
        settings s = start_settings();
        keys(c.keys);
        auto screen = on_console([&] { filename(&s); });
        EXPECT_STREQ(s.file, c.path) << c.name;
        // The new name is in the status panel and the left panel is blank again.
        EXPECT_EQ(text_at(screen, 7, 26, 24), (c.path + std::string(20, ' ')).substr(0, 20)) << c.name;
        for (int y = 4; y <= 20; ++y) EXPECT_EQ(text_at(screen, 2, 39, y), std::string(38, ' ')) << c.name;
        // No key left waiting shows the dialog read every key, the ignored ones and both bytes of
        // each two-byte sequence included.
        EXPECT_EQ(_kbhit(), 0) << c.name << ": every key was taken";
    }
}

// Input ends here before Enter, with the dialog still open. screen_when_ended gives the screen at
// that moment and the exit status that end of input caused. The record's file stays the default
// throughout, since only Enter stores a name.
TEST_F(QueensTest, FileNameDialogShowsItsPromptsAndEchoesTheName) {
    struct Case {
        const char *name;
        std::string keys;  // end of input follows, with the dialog still open
        const char *drive_line, *input_line;
    } cases[] = {
        {"at the drive prompt", "", "", ""},
        {"after the drive key", "d", "(D) entered", "D:\\"},
        {"typed name", "dab", "(D) entered", "D:\\ab"},
        {"the 18th character is not echoed", "qabcdefghijklmnopqr", "(Q) entered", "Q:\\abcdefghijklmnopq"},
        {"Backspace blanks the input line", "dabc\b", "(D) entered", "D:\\"},
        {"Backspace then more", "dabc\bxy", "(D) entered", "D:\\xy"},
    };
    for (const Case &c : cases) {
        settings s = start_settings();
        int status = -1;
        auto screen = screen_when_ended(c.keys, [&] { filename(&s); }, &status);
        EXPECT_EQ(status, 0) << c.name << ": end of input ends the program with 0";
        EXPECT_EQ(text_at(screen, 2, 35, 5), "Select drive (A),(B),(C),(...),(Z)") << c.name;
        EXPECT_EQ(text_at(screen, 2, 39, 7), (c.drive_line + std::string(38, ' ')).substr(0, 38)) << c.name;
        // The file name prompt on row 9 appears together with the "(X) entered" line on row 7, so
        // an empty drive line means no prompt yet.
        std::string prompt = *c.drive_line ? "Please enter filename [*.*]" : "";
        EXPECT_EQ(text_at(screen, 2, 39, 9), (prompt + std::string(38, ' ')).substr(0, 38)) << c.name;
        EXPECT_EQ(text_at(screen, 2, 39, 11), (c.input_line + std::string(38, ' ')).substr(0, 38)) << c.name;
        // Each echoed character, from column 2 up to 1 plus the echo's length, must have colour
        // 10. The empty echo checks no column.
        for (int x = 2; x <= 1 + static_cast<int>(std::strlen(c.input_line)); ++x)
            EXPECT_EQ(colour_at(screen, x, 11), 10) << c.name;
        EXPECT_STREQ(s.file, "C:\\ndame.txt") << c.name;
    }
}

// Key 1 steps the board size by one from 8 up to 12 and then wraps to 4, so five presses give 4
// and six give 5. Keys 2 and 3 each toggle a flag. Any other key is ignored, including Enter, '0',
// '6' and an upper-case E.
TEST_F(QueensTest, OptionsCycleTheBoardSizeAndToggleTheFlags) {
    struct Case {
        const char *name;
        std::string keys;  // end of input follows, with the dialog still open
        int size;
        const char *singlestep, *save;
    } cases[] = {
        {"open", "", 8, "no", "no"},
        {"one larger", "1", 9, "no", "no"},
        {"up to 12", "1111", 12, "no", "no"},
        {"from 12 to 4", "11111", 4, "no", "no"},
        {"and on in a ring", "111111", 5, "no", "no"},
        {"single step on", "2", 8, "yes", "no"},
        {"single step off again", "22", 8, "no", "no"},
        {"save on", "3", 8, "no", "yes"},
        {"save off again", "33", 8, "no", "no"},
        {"other keys change nothing", "x6E\r0", 8, "no", "no"},
    };
    for (const Case &c : cases) {
        settings s = start_settings();
        int status = -1;
        auto screen = screen_when_ended(c.keys, [&] {
            box();
            state(&s, 0);
            options(&s);
        }, &status);
        EXPECT_EQ(status, 0) << c.name;
        // Each entry pairs a row number, as text, with the label expected on that row from column
        // 2. The label's first column must have colour 10.
        const char *items[][2] = {{"5", "(1) - Bordersize"}, {"6", "(2) - Singlestep"},
                                  {"7", "(3) - Save"},       {"8", "(4) - Filename"},
                                  {"10", "(5) - Exit Options"}};
        for (auto &item : items) {
            int y = std::atoi(item[0]);
            EXPECT_EQ(text_at(screen, 2, 1 + static_cast<int>(std::strlen(item[1])), y), item[1]) << c.name;
            EXPECT_EQ(colour_at(screen, 2, y), 10) << c.name;
        }
        EXPECT_EQ(text_at(screen, 2, 39, 9), std::string(38, ' ')) << c.name;
        // Row 22 holds three fields padded with blanks: columns 2 to 26, 28 to 52 and 54 to 79,
        // that is 25, 25 and 26 columns.
        std::string size = std::to_string(c.size) + " x " + std::to_string(c.size);
        EXPECT_EQ(text_at(screen, 2, 26, 22), ("Bordersize=" + size + std::string(25, ' ')).substr(0, 25)) << c.name;
        EXPECT_EQ(text_at(screen, 28, 52, 22), ("Singlestep=" + std::string(c.singlestep) + std::string(25, ' ')).substr(0, 25)) << c.name;
        EXPECT_EQ(text_at(screen, 54, 79, 22), ("Save=" + std::string(c.save) + std::string(26, ' ')).substr(0, 26)) << c.name;
        // The board of the current size, and nothing of a larger one beside it.
        int n = c.size;
        // The frame spans n + 2 columns and rows: for size 8 its corners sit at (54,5) and
        // (63,14).
        EXPECT_EQ(queenstest::code_at(screen, 54, 5), 201) << c.name;
        EXPECT_EQ(queenstest::code_at(screen, 55 + n, 6 + n), 188) << c.name;
        EXPECT_EQ(colour_at(screen, 54, 5), 14) << c.name;
        // From column 58 + n to 79 on every board row, 22 - n columns must be blank. For a ring
        // back to 4 after 12, that proves nothing of the larger board survives beside the smaller
        // one.
        for (int y = 5; y <= 7 + n; ++y)
            EXPECT_EQ(text_at(screen, 58 + n, 79, y), std::string(static_cast<std::size_t>(22 - n), ' '))
                << c.name << " row " << y;
        EXPECT_EQ(text_at(screen, 41, 79, 8 + n), std::string(39, ' ')) << c.name;
    }
}

// After the exit key, rows 4 to 20 of both panels are blank. Every change made while the dialog
// was open stays in the record, including the file name set in the nested dialog.
TEST_F(QueensTest, OptionsExitKeyBlanksBothPanelsAndKeepsTheSettings) {
    settings s = start_settings();
    keys("11112345");  // 12 x 12, single step on, save on, then the file name dialog opens
    keys("d\r5");
    auto screen = on_console([&] {
        box();
        state(&s, 0);
        options(&s);
    });
    EXPECT_EQ(s.bordersize, 12);
    EXPECT_EQ(s.singlestep, 1);
    EXPECT_EQ(s.save, 1);
    EXPECT_STREQ(s.file, "D:\\ndame.txt");
    for (int y = 4; y <= 20; ++y) {
        EXPECT_EQ(text_at(screen, 2, 39, y), std::string(38, ' ')) << y;
        EXPECT_EQ(text_at(screen, 41, 79, y), std::string(39, ' ')) << y;
    }
    EXPECT_EQ(text_at(screen, 2, 27, 24), "File=D:\\ndame.txt        \xB3");
    // Every key, those of the nested file name dialog included, was consumed.
    EXPECT_EQ(_kbhit(), 0);
}

// '1' makes the size 9 and '2' turns single step on, then 'e' ends the program with status 1. The
// options menu and the changed status line are what the screen still shows.
TEST_F(QueensTest, KeyEInTheOptionsEndsTheProgramWithStatusOneAndLeavesTheScreen) {
    settings s = start_settings();
    int status = -1;
    auto screen = screen_when_ended("12e5", [&] {
        box();
        state(&s, 0);
        options(&s);
    }, &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(text_at(screen, 2, 19, 10), "(5) - Exit Options");
    EXPECT_EQ(text_at(screen, 2, 26, 22), "Bordersize=9 x 9         ");
    EXPECT_EQ(text_at(screen, 28, 41, 22), "Singlestep=yes");
}

// menu returns 0 for 'e', and for 'o' and 'c' it returns their character codes, 111 and 99.
// Upper-case letters, digits, Enter and blanks are skipped until a lower-case command arrives.
TEST_F(QueensTest, MenuAcceptsOnlyLowerCaseCommandLetters) {
    struct Case {
        const char *name;
        std::string keys;
        int result;
    } cases[] = {
        {"e ends the main loop", "e", 0},
        {"upper-case letters and others are ignored", "COEx1\r e", 0},
        {"o opens the options", "o5", 111},
        {"c runs a calculation", "c", 99},
    };
    for (const Case &c : cases) {
        settings s = start_settings();
        keys(c.keys);
        int result = -1;
        auto screen = on_console([&] {
            box();
            state(&s, 0);
            result = menu(&s);
        });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(_kbhit(), 0) << c.name;
        // Calculate is hidden while the options are open and Options while a run goes on.
        std::string calc = c.result == 111 ? std::string(11, ' ') : "<C>alculate";
        std::string opts = c.result == 99 ? std::string(9, ' ') : "<O>ptions";
        EXPECT_EQ(text_at(screen, 5, 15, 2), calc) << c.name;
        EXPECT_EQ(text_at(screen, 25, 33, 2), opts) << c.name;
        EXPECT_EQ(text_at(screen, 47, 52, 2), "<E>xit") << c.name;
        EXPECT_EQ(colour_at(screen, 47, 2), 10) << c.name;
    }
}

// menu is called until it returns 0. With "o" alone, input ends inside the options, the program
// exits with 0 and Calculate is still blank. With "o5" the options close first, so Calculate is
// shown again in colour 10 before input ends in the menu.
TEST_F(QueensTest, MenuItemsShowOnlyTheOnesThatApplyWhileADialogIsOpen) {
    settings s = start_settings();
    int status = -1;
    auto screen = screen_when_ended("o", [&] {
        box();
        state(&s, 0);
        while (menu(&s) != 0) {
        }
    }, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text_at(screen, 5, 15, 2), std::string(11, ' '));
    EXPECT_EQ(text_at(screen, 25, 33, 2), "<O>ptions");
    EXPECT_EQ(text_at(screen, 47, 52, 2), "<E>xit");

    screen = screen_when_ended("o5", [&] {
        box();
        state(&s, 0);
        while (menu(&s) != 0) {
        }
    }, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text_at(screen, 5, 15, 2), "<C>alculate");
    EXPECT_EQ(colour_at(screen, 5, 2), 10);
}

}  // namespace
