// The terminal's modes and the ways out: the key mode (no echo, no line buffering, signals
// on), the saved settings, and the signal and terminate handlers that hand the terminal
// back with async-signal-safe calls only.
#ifndef PLATFORM_TERMINAL_MODES_H
#define PLATFORM_TERMINAL_MODES_H

#include <string>

namespace platform {
namespace modes {

// Saves the settings of the terminal on fd (once) and sets the key mode. False when fd
// is not a terminal.
bool enter_key_mode(int fd);
// Sets the key mode again (after a stop, or after a command ran on the terminal).
void reenter_key_mode();
// Puts the saved settings back; safe from a signal handler, harmless when never entered.
void leave_key_mode();

// The bytes a handler writes to standard output when it hands the terminal back: they
// leave the screen as the last frame showed it, with the cursor below the output.
// Kept up to date by the main flow after every frame.
void set_hand_back_bytes(const std::string &bytes);

// The terminal is handed back once: true for the caller that may do it now (and from
// then on false until taken_back()).
bool begin_hand_back();
// The program has the terminal again (after a stop or a command).
void taken_back();

// Hands the terminal back from anywhere, a signal handler included: the prepared bytes
// (once) and the saved settings.
void emergency_hand_back();

// Installs, for every program, the handlers of the signals whose default action ends the
// process (they hand the terminal back, remove the recorded temporary file and re-raise)
// and the terminate handler, and ignores SIGPIPE and SIGXFSZ, so that a write to a reader
// that left or past the file-size limit fails with an error the program reports.
void install_ending_handlers();

// Installs the handlers of the signals that stop, continue or resize the program (with a
// terminal). `wake_fd` is written to when a handler recorded something the main flow must
// act on (it may be waiting for a key).
void install_handlers(int wake_fd);

// SIGPIPE and SIGXFSZ as the program found them, for a command the program starts (its
// commands expect their defaults), and ignored again after it.
void restore_write_signals();
void ignore_write_signals();

// Creates a file from the mkstemp template `path` and records it, with the ending signals
// blocked meanwhile, so a signal that ends the program removes it. -1 when it cannot be
// created, when `path` is too long to record, or while another file is recorded.
int make_temporary(char *path);
// Forgets the recorded file (it has been renamed or removed).
void forget_temporary();

// What the handlers recorded since the last take.
bool take_resized();
bool take_continued();

}  // namespace modes
}  // namespace platform

#endif
