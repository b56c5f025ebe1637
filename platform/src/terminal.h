// The terminal the console is shown on: one object, built over an input and an output file
// descriptor, owning the screen-buffer model, the view, the key reader, the frame clock and
// the bytes that hand the terminal back. It alone decides when a frame goes out.
#ifndef PLATFORM_TERMINAL_H
#define PLATFORM_TERMINAL_H

#include <memory>
#include <string>

#include "core/key_reader.h"
#include "core/screen_buffer.h"
#include "core/terminal_view.h"

namespace platform {

class Terminal {
public:
    struct Setup {
        int in_fd = 0;                // where keys come from, when keys_from_terminal
        int out_fd = 1;               // where the view draws
        bool keys_from_terminal = false;
        int wake_fd = -1;             // readable when a signal handler recorded something
        ViewStyle style;
        int cols = 0, rows = 0;       // the terminal's size; 0: as out_fd says
        bool ask_cursor_position = true;
    };

    // Takes over the terminal on out_fd: autowrap off, the start-up question of where its
    // cursor stands, key mode on in_fd when keys come from it.
    explicit Terminal(const Setup &setup);
    Terminal(const Terminal &) = delete;
    Terminal &operator=(const Terminal &) = delete;

    ScreenBuffer &model() { return model_; }
    bool has_keyboard() const { return keys_ != nullptr; }

    // Processed output into the model; a frame goes out when one is due.
    void write(const char *data, std::size_t len);
    // The model changed through a console call: a frame goes out when one is due.
    void changed();
    // Before any wait for input: everything so far reaches the terminal.
    void before_input();

    // The next key; blocks. False at end of input.
    bool next_key(Key &key);
    // True when a key is waiting. Looks at the terminal at most once per clock tick.
    bool key_waiting();
    // The bytes behind the keys taken since the last call.
    std::string take_raw();

    // Bracketed paste, on only while a line is read, so pasted text is told from typed keys.
    // Off again in every hand-back; a terminal taken back mid-line gets it on again.
    void set_paste_mode(bool on);
    // The input has ended for good (Ctrl-D on an empty line): no key comes any more, as at
    // the end of a pipe.
    void end_input() { input_ended_ = true; }
    bool input_ended() const { return input_ended_; }

    // Gives the terminal back (the last frame, the cursor below the output, settings as
    // they were). Once until take_back; safe to call again.
    void hand_back();
    // Has the terminal again after a command or a stop: key mode, autowrap off, repaint.
    void take_back();

private:
    void frame();
    void frame_if_due();
    void repaint();
    void act_on_signals(std::string &out);
    void learn_rows_moved(std::string &out, int cursor_row_before);
    void prepare_hand_back();
    void ask_cursor_position(std::string &setup);

    int out_fd_;
    ScreenBuffer model_;
    TerminalView view_;
    std::unique_ptr<KeyReader> keys_;
    long last_frame_;
    long last_poll_ms_ = -1;
    bool dirty_ = true;  // the model holds changes the terminal does not show yet
    bool handed_back_ = false;
    bool paste_mode_ = false;
    bool input_ended_ = false;
};

}  // namespace platform

#endif
