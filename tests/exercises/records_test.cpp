// The record-entry programs over pipes: three entry screens, the display screens, words
// typed together or too long for their field, and numbers that are not numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

using testsupport::run;

namespace {

struct Form {
    std::string name, firstname, age, zipcode;
};

// What userform prints for three entered users, when every key wait gets its key.
std::string form_output(const std::vector<Form> &users) {
    std::string out;
    for (int i = 1; i <= 3; ++i) {
        out += "Please enter data of user [" + std::to_string(i) +
               "]\n\nNAME         :FIRSTNAME    :AGE          :ZIPCODE      :";
    }
    out += "NOW YOU WILL SEE THE ENTERED USER DATA";
    for (int i = 0; i < 3; ++i) {
        const Form &u = users[static_cast<std::size_t>(i)];
        out += "Userdata of user [" + std::to_string(i + 1) + "]\n\nNAME         :" + u.name +
               "\nFIRSTNAME    :" + u.firstname + "\nAGE          :" + u.age +
               "\nZIPCODE      :" + u.zipcode + "\n";
    }
    return out;
}

struct FormCase {
    const char *name;
    std::string input;
    std::vector<Form> users;
};

TEST(UserForm, EntriesAreShownBackAsTyped) {
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    const FormCase cases[] = {
        {"one user per line", "Doe John 42 12345\nRoe Jane 30 99999\nPoe Edgar 40 10115\nabc",
         {{"Doe", "John", "42", "12345"}, {"Roe", "Jane", "30", "99999"},
          {"Poe", "Edgar", "40", "10115"}}},
        {"German names", "M\u00fcller J\u00fcrgen 42 12345\nSch\u00f6\u00df \u00c4nne 30 99999\nPoe Edgar 40 10115\nabc",
         {{"M\u00fcller", "J\u00fcrgen", "42", "12345"}, {"Sch\u00f6\u00df", "\u00c4nne", "30", "99999"},
          {"Poe", "Edgar", "40", "10115"}}},
        {"one field per line", "Doe\nJohn\n42\n12345\nRoe\nJane\n30\n99999\nPoe\nEdgar\n40\n10115\nabc",
         {{"Doe", "John", "42", "12345"}, {"Roe", "Jane", "30", "99999"},
          {"Poe", "Edgar", "40", "10115"}}},
        {"leading zero of a zip code and a negative age", "Doe John -7 01234\nA B 0 0\nC D 1 1\nabc",
         {{"Doe", "John", "-7", "1234"}, {"A", "B", "0", "0"}, {"C", "D", "1", "1"}}},
        // The rest of the word is dropped, so the next word still reaches the first name.
        {"a 40-character word is cut to 24", forty + " John 1 2\nA B 3 4\nC D 5 6\nabc",
         {{"ABCDEFGHIJKLMNOPQRSTUVWX", "John", "1", "2"}, {"A", "B", "3", "4"},
          {"C", "D", "5", "6"}}},
        {"a word of exactly 24 characters", "ABCDEFGHIJKLMNOPQRSTUVWX John 1 2\nA B 3 4\nC D 5 6\nabc",
         {{"ABCDEFGHIJKLMNOPQRSTUVWX", "John", "1", "2"}, {"A", "B", "3", "4"},
          {"C", "D", "5", "6"}}},
        // The unreadable age stays in the input: the zip code fails on it too, and the next
        // user's name takes it as its word.
        {"an age that is not a number", "Doe John old 12345\n30 99999\nPoe Edgar 40 10115\nabc",
         {{"Doe", "John", "0", "0"}, {"old", "12345", "30", "99999"},
          {"Poe", "Edgar", "40", "10115"}}},
        {"numbers beyond the int range saturate", "A B 99999999999 -99999999999\nC D 1 1\nE F 2 2\nabc",
         {{"A", "B", "2147483647", "-2147483648"}, {"C", "D", "1", "1"}, {"E", "F", "2", "2"}}},
    };
    std::vector<testsupport::ProgramCase> runs;
    for (const FormCase &c : cases) runs.push_back({c.name, {}, c.input, form_output(c.users), 0});
    testsupport::expect_cases("userform", runs);
}

struct Record {
    std::string firstname, name, birthday;
};

const std::string kPause = "Press any key to continue . . . \n";

// What userrecords prints for three entered users, when every key wait gets its key.
std::string records_output(const std::vector<Record> &users) {
    std::string out;
    for (int i = 1; i <= 3; ++i) {
        out += "USER [" + std::to_string(i) +
               "] : WRITE DATA\n\nFIRSTNAME :      NAME      :      BIRTHDAY  :      ";
    }
    out += "\n\n\a" + kPause;
    for (int i = 0; i < 3; ++i) {
        const Record &u = users[static_cast<std::size_t>(i)];
        out += "USER [" + std::to_string(i + 1) + "] : READ DATA\n\nFIRSTNAME :      " +
               u.firstname + "\nNAME      :      " + u.name + "\nBIRTHDAY  :      " + u.birthday;
    }
    out += "\n\n\a" + kPause;
    return out;
}

struct RecordCase {
    const char *name;
    std::string input;
    std::vector<Record> users;
};

TEST(UserRecords, EntriesAreShownBackAsTyped) {
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    const std::string cut = "ABCDEFGHIJKLMNOPQRSTUVWXYZabc";
    // The line end after the last word is the key of the first pause.
    const RecordCase cases[] = {
        {"one user per line", "Ann Lee 1990-01-31\nBob Roe 1.2.1985\nCy Poe 2000\nabcd",
         {{"Ann", "Lee", "1990-01-31"}, {"Bob", "Roe", "1.2.1985"}, {"Cy", "Poe", "2000"}}},
        {"one field per line", "Ann\nLee\n1990\nBob\nRoe\n1985\nCy\nPoe\n2000\nabcd",
         {{"Ann", "Lee", "1990"}, {"Bob", "Roe", "1985"}, {"Cy", "Poe", "2000"}}},
        {"two words on one line fill two fields", "Ann Lee\n1990\nBob\nRoe 1985\nCy Poe\n2000\nabcd",
         {{"Ann", "Lee", "1990"}, {"Bob", "Roe", "1985"}, {"Cy", "Poe", "2000"}}},
        {"a 40-character word is cut to 29", forty + " Lee " + forty + "\nB R 1\nC P 2\nabcd",
         {{cut, "Lee", cut}, {"B", "R", "1"}, {"C", "P", "2"}}},
        {"the last pause at end of input", "Ann Lee 1990\nBob Roe 1985\nCy Poe 2000\nabc",
         {{"Ann", "Lee", "1990"}, {"Bob", "Roe", "1985"}, {"Cy", "Poe", "2000"}}},
    };
    std::vector<testsupport::ProgramCase> runs;
    for (const RecordCase &c : cases) runs.push_back({c.name, {}, c.input, records_output(c.users), 0});
    testsupport::expect_cases("userrecords", runs);
}

}  // namespace
