// Runs a program in a pseudo-terminal and reads its screen back through libvterm, so a test
// sees what a user would: glyphs, console colours, the cursor, the terminal's modes and
// the rows that went to its scrollback.
// Coordinates are 0-based (col, row); colours are console colours 0-15 (1 blue, 4 red).
#ifndef TESTS_HARNESS_PTY_HARNESS_H
#define TESTS_HARNESS_PTY_HARNESS_H

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vterm_screen.h"

namespace pty {

// How a session starts. Example:
//   pty::Options o;
//   o.args = {"-c", "printf hi"};
//   o.set_env("NO_COLOR", "1").unset_env("LC_ALL");
struct Options {
    std::vector<std::string> args;  // after the program name
    int cols = 80;
    int rows = 25;
    std::string cwd;  // empty: the test's own
    // Changes to the environment, applied in order after the defaults (the test's own
    // environment with TERM=xterm-256color, LC_ALL=C.UTF-8 and NO_COLOR removed).
    // No value removes the variable.
    std::vector<std::pair<std::string, std::optional<std::string>>> env;
    // Bytes the terminal has shown before the program starts, e.g. a shell's earlier lines
    // and its prompt; the program's cursor position report sees where they left the cursor.
    std::string preamble;
    // When false the terminal leaves the cursor position report (ESC[6n) and the device
    // attributes request (ESC[c) unanswered, like a terminal that does not support them.
    bool answer_queries = true;
    // The deadline of every wait that is not given one.
    double timeout_seconds = 5;

    Options &set_env(std::string name, std::string value);
    Options &unset_env(std::string name);
};

// Keys with the bytes xterm sends for them (normal cursor and keypad mode; KeypadEnter is
// the application keypad form ESC O M). With modifiers the cursor, editing and function
// keys take xterm's ";<1+mods>" parameter (Ctrl+Up is ESC[1;5A); Alt puts ESC before the
// others.
enum class Key {
    Enter, Escape, Backspace, Tab, KeypadEnter,
    Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
enum Modifier : int { None = 0, Shift = 1, Alt = 2, Ctrl = 4 };

// The bytes `key` types; exposed so a test can name a sequence without spelling it out.
std::string key_bytes(Key key, int modifiers = None);

// One cell as the user sees it: reverse video is already applied to the colours.
struct Cell {
    std::string text;     // UTF-8 of the glyph; " " for an empty cell
    int fg = 7;           // console colour 0-15; the terminal's default counts as 7
    int bg = 0;           // console colour 0-15; the terminal's default counts as 0
    bool default_fg = true;  // the colour shown is the terminal's default (after reverse)
    bool default_bg = true;
    bool bold = false;
    bool reverse = false;
};

struct Cursor {
    int col = 0;
    int row = 0;
    bool visible = true;
};

// The terminal's line discipline as the program left it.
struct Modes {
    bool echo = false;    // ECHO
    bool icanon = false;  // ICANON (line mode)
    bool isig = false;    // ISIG (Ctrl-C and Ctrl-Z send signals)
};

// One program in one pseudo-terminal. The program runs as the foreground job of its own
// terminal session (a small session leader waits for it, as a shell would), so Ctrl-Z
// stops it and Ctrl-C interrupts it exactly as in a real terminal. Every wait keeps
// reading the terminal, so a program never blocks on a full pty buffer.
//
//   pty::PtySession s(testsupport::program_path("queens"));
//   ASSERT_TRUE(s.wait_for_text("Menu"));
//   s.type("e");
//   ASSERT_TRUE(s.wait_exit());
//   EXPECT_EQ(s.exit_status(), 0);
//   EXPECT_TRUE(s.modes().echo);
class PtySession {
public:
    // Starts `path` with `options`; throws std::runtime_error when it cannot be started
    // (no pty, or the program cannot be executed).
    explicit PtySession(const std::string &path, Options options = {});
    ~PtySession();  // kills the program if it still runs
    PtySession(const PtySession &) = delete;
    PtySession &operator=(const PtySession &) = delete;

    // Input: text as typed, a named key, Ctrl+letter, or any bytes. A write that the
    // program does not take within the deadline fails the test.
    void type(std::string_view text);
    void key(Key key, int modifiers = None);
    void ctrl(char letter);
    void send(std::string_view bytes);

    // Waits: each returns success as soon as the condition holds, and otherwise, at the
    // deadline or when the program has ended without it, a failure naming what was awaited
    // with a screen dump. A negative timeout means the session's default. Text is found
    // within one row. The terminal starts in line mode with echo: wait for the program's
    // first screen before typing, or the keys are echoed and buffered by the terminal.
    ::testing::AssertionResult wait_for_text(std::string_view text, double timeout_seconds = -1);
    ::testing::AssertionResult wait_for_text_at(int col, int row, std::string_view text,
                                                double timeout_seconds = -1);
    ::testing::AssertionResult wait_until(const std::function<bool()> &condition,
                                          std::string_view what, double timeout_seconds = -1);
    // Waits for the program's end, then reads everything it wrote.
    ::testing::AssertionResult wait_exit(double timeout_seconds = -1);
    // Waits until the program is stopped (Ctrl-Z, SIGSTOP).
    ::testing::AssertionResult wait_stopped(double timeout_seconds = -1);
    // Reads whatever the terminal has received so far, without waiting.
    void update();

    // The screen.
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    Cell cell(int col, int row) const;  // outside the screen: empty text
    std::string text_at(int col, int row, int length) const;  // `length` cells from (col, row)
    std::string row_text(int row) const;                       // the whole row, blanks included
    std::optional<std::pair<int, int>> find_text(std::string_view text) const;  // (col, row)
    Cursor cursor() const;
    bool autowrap() const { return autowrap_; }  // DECAWM as the program last set it
    std::string dump() const;                    // every row framed, then the cursor

    // Everything the program wrote to the terminal, byte for byte.
    const std::string &output() const { return output_; }

    // The rows that scrolled off the top of the screen into the terminal's scrollback,
    // oldest first, each as row_text() would give it. Rows the terminal itself moves there
    // when the test shrinks it (resize) are not among them.
    const std::vector<std::string> &scrollback() const { return vt_.scrollback_text(); }

    // The terminal: a new size (the program gets SIGWINCH), a signal to the program.
    void resize(int cols, int rows);
    void signal(int sig);
    Modes modes() const;

    pid_t pid() const { return program_; }  // the program's process id
    bool exited() const { return exited_; }
    int exit_status() const { return status_; }  // exit status, or 128 + signal; -1 while running

private:
    bool pump(int timeout_ms);
    void feed(const char *bytes, std::size_t length);
    void flush_answers();
    bool reap();
    void track_modes(const char *bytes, std::size_t length);
    double timeout(double seconds) const;
    ::testing::AssertionResult failure(const std::string &what) const;

    Options options_;
    std::string path_;
    int master_ = -1;
    pid_t leader_ = -1;   // the session leader that waits for the program
    pid_t program_ = -1;
    bool eof_ = false;    // the terminal reported that no process holds it any more
    bool exited_ = false;
    int status_ = -1;
    int cols_ = 80;
    int rows_ = 25;
    bool autowrap_ = true;
    testvt::Screen vt_;
    std::string answers_;  // the terminal's replies not yet written to the program
    std::string output_;
    std::string mode_scan_;  // an unfinished private-mode sequence carried to the next read
};

}  // namespace pty

#endif
