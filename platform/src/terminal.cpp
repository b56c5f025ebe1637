// The terminal object: start-up over two file descriptors, the frame clock, key waits that
// keep the screen live (resize, resume, Ctrl-L), and the hand-back.
#include "terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/coarse_clock.h"
#include "core/escape_codes.h"
#include "core/fd_write.h"
#include "streams.h"
#include "terminal_modes.h"

namespace platform {

namespace {

constexpr long kFrameIntervalMs = 16;  // about 60 frames a second during long output
constexpr long kReplyTimeoutMs = 200;  // how long the start-up question waits for answers
constexpr int kLeastCols = 80, kLeastRows = 25;

// The terminal's size on fd; the defaults stay where it does not say.
void terminal_size(int fd, int &cols, int &rows) {
    winsize ws{};
    if (ioctl(fd, TIOCGWINSZ, &ws) == 0) {
        if (ws.ws_col > 0) cols = ws.ws_col;
        if (ws.ws_row > 0) rows = ws.ws_row;
    }
}

int size_cols(const Terminal::Setup &s) {
    int cols = kLeastCols, rows = kLeastRows;
    terminal_size(s.out_fd, cols, rows);
    return s.cols > 0 ? s.cols : cols;
}

int size_rows(const Terminal::Setup &s) {
    int cols = kLeastCols, rows = kLeastRows;
    terminal_size(s.out_fd, cols, rows);
    return s.rows > 0 ? s.rows : rows;
}

// Reads the terminal's answers through `reader` until the device attributes (which fence
// the cursor position report) have come or the time is up.
void await_answers(KeyReader &reader) {
    const long deadline = coarse_clock_ms() + kReplyTimeoutMs;
    while (!reader.device_attributes_seen() && !reader.ended()) {
        long left = deadline - coarse_clock_ms();
        if (left <= 0) break;
        reader.wait(left);
        reader.take_all();  // decodes what came, so the answers are seen
    }
}

}  // namespace

Terminal::Terminal(const Setup &setup)
    : out_fd_(setup.out_fd),
      model_(setup.cols > 0 ? setup.cols : std::max(size_cols(setup), kLeastCols),
             setup.rows > 0 ? setup.rows : std::max(size_rows(setup), kLeastRows)),
      view_(model_, size_cols(setup), size_rows(setup), setup.style),
      last_frame_(-kFrameIntervalMs) {
    // Until the first frame a signal hands back a terminal with autowrap on and a cursor.
    modes::set_hand_back_bytes(std::string(esc::kShowCursor) + esc::kAutowrapOn +
                               esc::kBracketedPasteOff);
    if (setup.keys && modes::enter_key_mode(setup.keys->input().fd())) keys_ = setup.keys;
    std::string out;
    TerminalView::enter(out);
    if (setup.ask_cursor_position) {
        ask_cursor_position(out);
    } else {
        write_all(out_fd_, out.data(), out.size());
        repaint();
    }
    prepare_hand_back();
}

// Asks the terminal where its cursor stands, so a program that does not clear the screen
// writes where the user expects. Answers come on the keyboard's side: the key reader when
// keys come from the terminal, else the controlling terminal opened for the moment.
void Terminal::ask_cursor_position(std::string &out) {
    out += esc::kCursorPositionRequest;
    out += esc::kDeviceAttributesRequest;
    bool answered = false;
    int col = 0, row = 0;
    if (keys_) {
        keys_->expect_cursor_position();
        write_all(out_fd_, out.data(), out.size());
        await_answers(*keys_);
        answered = keys_->has_cursor_position();
        col = keys_->cursor_col();
        row = keys_->cursor_row();
    } else {
        int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios saved{};
        bool quiet = fd >= 0 && tcgetattr(fd, &saved) == 0;
        if (quiet) {
            termios t = saved;
            t.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON));
            t.c_cc[VMIN] = 1;
            t.c_cc[VTIME] = 0;
            quiet = tcsetattr(fd, TCSANOW, &t) == 0;
        }
        write_all(out_fd_, out.data(), out.size());
        if (quiet) {
            InputBuffer bytes(fd);
            KeyReader answers(bytes, false);
            answers.expect_cursor_position();
            await_answers(answers);
            answered = answers.has_cursor_position();
            col = answers.cursor_col();
            row = answers.cursor_row();
            tcsetattr(fd, TCSANOW, &saved);
        }
        if (fd >= 0) ::close(fd);
    }
    if (answered) {
        model_.set_cursor(std::min(col, model_.cols() - 1), std::min(row, model_.rows() - 1));
        view_.start_over_screen(col, row);
    } else {
        repaint();  // no answer: a cleared screen, cursor top-left
    }
}

void Terminal::write(const char *data, std::size_t len) {
    model_.write(data, len);
    changed();
}

void Terminal::changed() {
    dirty_ = true;
    frame_if_due();
}

// The one rule for frames between waits: changes go out once a frame interval has passed,
// or at once when so many rows have scrolled off that the scrollback could lose some; the
// size notice goes when its time is up.
void Terminal::frame_if_due() {
    const long now = coarse_clock_ms();
    if (!dirty_ && view_.notice_due_in_ms(now) != 0) return;
    if (now - last_frame_ >= kFrameIntervalMs ||
        view_.rows_waiting(model_) >= TerminalView::kRowsWaitingMost)
        frame();
}

void Terminal::before_input() { frame(); }

// The next frame paints every cell afresh.
void Terminal::repaint() {
    view_.repaint();
    dirty_ = true;
}

void Terminal::frame() {
    if (handed_back_) return;
    std::string out;
    act_on_signals(out);
    const long now = coarse_clock_ms();
    // Nothing to do when the terminal shows the model already and the notice stays.
    if (!dirty_ && out.empty() && view_.notice_due_in_ms(now) != 0) return;
    view_.frame(model_, out, now);
    // The bytes a signal hands back with are those of this frame before it goes out: a
    // signal that comes once the user has seen it finds them ready.
    prepare_hand_back();
    write_all(out_fd_, out.data(), out.size());
    last_frame_ = coarse_clock_ms();
    dirty_ = false;
}

void Terminal::act_on_signals(std::string &out) {
    if (modes::take_continued()) {
        modes::taken_back();
        modes::reenter_key_mode();
        TerminalView::enter(out);
        if (paste_mode_) out += esc::kBracketedPasteOn;
        view_.taken_back_after_stop();  // the hand-back at the stop reset the cursor's shape and modes
        dirty_ = true;
    }
    // Another size change may come while the view asks where the cursor went, and that
    // wait takes its wake-up: each one is acted on here.
    while (modes::take_resized()) {
        int cols = view_.term_cols(), rows = view_.term_rows();
        terminal_size(out_fd_, cols, rows);
        const int cursor_row = view_.cursor_row();
        view_.resize(cols, rows);
        learn_rows_moved(out, cursor_row);
        dirty_ = true;
    }
}

// A terminal that changes height moves rows between its history and its screen, each kind
// of terminal in its own way. Where the cursor went (a report fenced by the device
// attributes, as at start-up) tells how many rows moved; without an answer the view
// repaints in place.
void Terminal::learn_rows_moved(std::string &out, int cursor_row_before) {
    if (!keys_ || cursor_row_before < 0) return;
    out += esc::kCursorPositionRequest;
    out += esc::kDeviceAttributesRequest;
    keys_->expect_cursor_position();
    write_all(out_fd_, out.data(), out.size());
    out.clear();
    await_answers(*keys_);
    if (keys_->has_cursor_position()) view_.terminal_moved(keys_->cursor_row() - cursor_row_before);
}

// Paste mode is switched off whether or not a line is being read: a signal may come between
// switching it on and the next time these bytes are prepared.
void Terminal::prepare_hand_back() {
    std::string bytes;
    view_.emergency_hand_back(model_, bytes);
    bytes += esc::kBracketedPasteOff;
    modes::set_hand_back_bytes(bytes);
}

void Terminal::set_paste_mode(bool on) {
    if (on == paste_mode_) return;
    paste_mode_ = on;
    if (handed_back_) return;
    const char *bytes = on ? esc::kBracketedPasteOn : esc::kBracketedPasteOff;
    write_all(out_fd_, bytes, std::strlen(bytes));
}

void Terminal::before_key_wait(bool repaint_asked) {
    if (repaint_asked) repaint();
    frame();
}

void Terminal::key_arrived() {
    view_.key_arrived();  // a key ends the size notice
    // What the key sets off is drawn as one frame: at the next wait, or once a frame
    // interval has passed.
    last_frame_ = coarse_clock_ms();
}

long Terminal::key_wait_limit_ms() const { return view_.notice_due_in_ms(coarse_clock_ms()); }

void Terminal::after_key_poll(bool repaint_asked, bool woken) {
    flush_standard_output();  // printed text reaches the model before a frame may go out
    if (repaint_asked) {
        repaint();
        frame();
    } else if (woken) {
        frame();
    } else {
        frame_if_due();
    }
}

void Terminal::hand_back() {
    if (handed_back_ || !modes::begin_hand_back()) return;
    std::string out;
    view_.final_frame(model_, out);
    view_.hand_back(model_, out);
    if (paste_mode_) out += esc::kBracketedPasteOff;
    write_all(out_fd_, out.data(), out.size());
    modes::leave_key_mode();
    handed_back_ = true;
}

void Terminal::take_back() {
    if (!handed_back_) return;
    handed_back_ = false;
    std::string out;
    modes::taken_back();
    modes::reenter_key_mode();
    TerminalView::enter(out);
    if (paste_mode_) out += esc::kBracketedPasteOn;
    view_.taken_back();
    dirty_ = true;
    write_all(out_fd_, out.data(), out.size());
    frame();
}

}  // namespace platform
