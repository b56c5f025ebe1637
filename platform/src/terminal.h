// The terminal the console is shown on: one object, built over an output file descriptor and
// the reader of the keys that come from the same terminal (standard input's), owning the
// screen-buffer model, the view, the frame clock and the bytes that hand the terminal back.
// It alone decides when a frame goes out.
#ifndef PLATFORM_TERMINAL_H
#define PLATFORM_TERMINAL_H

#include <string>

#include "core/key_reader.h"
#include "core/screen_buffer.h"
#include "core/terminal_view.h"

namespace platform {

class Terminal {
public:
    struct Setup {
        int out_fd = 1;               // where the view draws
        KeyReader *keys = nullptr;    // keys from this terminal (the reader of standard input)
        ViewStyle style;
        int cols = 0, rows = 0;       // the terminal's size; 0: as out_fd says
        bool ask_cursor_position = true;
    };

    // Takes over the terminal on out_fd: autowrap off, the start-up question of where its
    // cursor stands, key mode on the keys' terminal when keys come from it.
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

    // The view's part of a key wait (the wait itself is standard input's): before each
    // turn, a repaint when Ctrl-L asked for one and the frame of what changed; a key ends
    // the size notice; the wait ends in time for the notice to go (-1: no limit).
    void before_key_wait(bool repaint_asked);
    void key_arrived();
    long key_wait_limit_ms() const;
    // After a look for keys that did not wait: draws what a signal or Ctrl-L asks for, or
    // what changed once a frame is due.
    void after_key_poll(bool repaint_asked, bool woken);

    // Bracketed paste, on only while a line is read, so pasted text is told from typed keys.
    // Off again in every hand-back; a terminal taken back mid-line gets it on again.
    void set_paste_mode(bool on);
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
    KeyReader *keys_ = nullptr;
    long last_frame_;
    bool dirty_ = true;  // the model holds changes the terminal does not show yet
    bool handed_back_ = false;
    bool paste_mode_ = false;
};

}  // namespace platform

#endif
