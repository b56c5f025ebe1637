// The terminal: takes over standard input and output when they are a usable terminal and
// wires the view, the keyboard, the line editor and the modes together, from the start-up
// questions to the hand-back at exit.
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "coarse_clock.h"
#include "colour_support.h"
#include "escape_codes.h"
#include "fd_write.h"
#include "keyboard.h"
#include "platform/console.h"
#include "platform/cursor_report.h"
#include "platform/key_bytes.h"
#include "platform/line_editor.h"
#include "platform/runtime.h"
#include "platform/terminal_view.h"
#include "session.h"
#include "terminal_modes.h"

namespace platform {

namespace {

constexpr long kFrameIntervalMs = 16;  // about 60 frames a second during long output
constexpr long kReplyTimeoutMs = 200;  // how long the start-up questions wait for answers
constexpr int kLeastCols = 80, kLeastRows = 25;

void send(const std::string &bytes) { write_all(STDOUT_FILENO, bytes.data(), bytes.size()); }

// The terminal's size; the defaults stay where it does not say.
void terminal_size(int &cols, int &rows) {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0) {
        if (ws.ws_col > 0) cols = ws.ws_col;
        if (ws.ws_row > 0) rows = ws.ws_row;
    }
}

bool names_utf8(const char *name) {
    return name && (strcasestr(name, "UTF-8") != nullptr || strcasestr(name, "UTF8") != nullptr);
}

// The codeset of the user's LC_CTYPE locale, without changing the program's own locale.
bool locale_is_utf8() {
    locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (loc) {
        bool utf8 = names_utf8(nl_langinfo_l(CODESET, loc));
        freelocale(loc);
        return utf8;
    }
    // A locale that is named but not installed: its name still says what the user has.
    for (const char *var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *v = std::getenv(var);
        if (v && *v) return names_utf8(v);
    }
    return false;
}

bool colour_wanted() {
    const char *v = std::getenv("NO_COLOR");
    return !(v && *v);
}

// Keeps the terminal showing the screen buffer: frames at most ~60 a second during output,
// at once before input and on the keyboard's events.
class TerminalDisplay : public Display, public KeyboardEvents {
public:
    explicit TerminalDisplay(const TerminalView &view) : view_(view) {}

    TerminalView &view() { return view_; }

    void changed() override {
        dirty_ = true;
        const ScreenBuffer *b = session().buffer.get();
        if (coarse_clock_ms() - last_frame_ >= kFrameIntervalMs ||
            (b && view_.rows_waiting(*b) >= TerminalView::kRowsWaitingMost))
            frame();
    }

    void frame() override {
        ScreenBuffer *b = session().buffer.get();
        if (finished_ || !b) return;
        std::string out;
        act_on_signals(out);
        view_.frame(*b, out, coarse_clock_ms());
        send(out);
        last_frame_ = coarse_clock_ms();
        dirty_ = false;
        prepare_hand_back();
    }

    void woken() override { frame(); }
    void repaint_asked() override {
        view_.repaint();
        frame();
    }
    void polled() override {
        const long now = coarse_clock_ms();
        if ((dirty_ || view_.notice_due_in_ms(now) == 0) && now - last_frame_ >= kFrameIntervalMs)
            frame();
    }
    void key_arrived() override { view_.key_arrived(); }
    long wait_limit_ms(long now) override { return view_.notice_due_in_ms(now); }

    // The last frame and the hand-back (the caller won modes::begin_hand_back).
    void hand_back() {
        ScreenBuffer *b = session().buffer.get();
        if (finished_ || !b) return;
        std::string out;
        view_.final_frame(*b, out);
        view_.hand_back(*b, out);
        send(out);
        modes::leave_key_mode();
    }

    // The program has the terminal again: key mode, autowrap off, a fresh screen.
    void take_back(std::string &out) {
        modes::taken_back();
        modes::reenter_key_mode();
        TerminalView::enter(out);
        view_.repaint();
    }

    void finish() { finished_ = true; }

    void prepare_hand_back() {
        ScreenBuffer *b = session().buffer.get();
        if (!b) return;
        std::string bytes;
        view_.emergency_hand_back(*b, bytes);
        modes::set_hand_back_bytes(bytes);
    }

private:
    void act_on_signals(std::string &out) {
        if (modes::take_resized()) {
            int cols = view_.term_cols(), rows = view_.term_rows();
            terminal_size(cols, rows);
            view_.resize(cols, rows);
        }
        if (modes::take_continued()) take_back(out);
    }

    TerminalView view_;
    long last_frame_ = -kFrameIntervalMs;
    bool dirty_ = false;
    bool finished_ = false;
};

TerminalDisplay *g_display = nullptr;
TerminalKeys *g_keys = nullptr;

void at_exit() {
    if (!g_display) return;
    std::fflush(stdout);
    if (modes::begin_hand_back()) g_display->hand_back();
    g_display->finish();
}

// Standard input on a terminal: each read runs the line editor for one line.
class EditorKeys : public LineKeys {
public:
    bool next(KeyEvent &key) override { return g_keys && g_keys->next_event(key); }
    void echoed() override { console_changed(); }
};

ssize_t line_input_read(void *, char *buf, size_t size) {
    static std::string line;
    static std::size_t used = 0;
    if (used >= line.size()) {
        EditorKeys keys;
        std::string fresh;
        if (!edit_line(keys, session().buffer.get(), fresh)) return 0;
        line.swap(fresh);
        used = 0;
    }
    std::size_t n = std::min(size, line.size() - used);
    std::memcpy(buf, line.data() + used, n);
    used += n;
    return static_cast<ssize_t>(n);
}

void install_line_input() {
    cookie_io_functions_t io{};
    io.read = line_input_read;
    FILE *f = fopencookie(nullptr, "r", io);
    if (f) stdin = f;
}

// Reads the answers to the start-up questions from fd until the fence arrives or the
// time is up.
CursorReport read_answers(int fd) {
    CursorReport report;
    const long deadline = platform_clock_ms() + kReplyTimeoutMs;
    while (fd >= 0 && !report.complete()) {
        long left = deadline - platform_clock_ms();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        char buf[256];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        report.feed(buf, static_cast<std::size_t>(n));
    }
    report.finish();
    return report;
}

// Asks the terminal where its cursor stands. Answers come on the keyboard's side: standard
// input when it is the terminal, else the controlling terminal opened for the moment.
CursorReport ask_cursor_position(bool keys_from_terminal, std::string &setup) {
    setup += esc::kCursorPositionRequest;
    setup += esc::kDeviceAttributesRequest;
    if (keys_from_terminal) {
        send(setup);
        return read_answers(STDIN_FILENO);
    }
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
    send(setup);
    CursorReport report = read_answers(quiet ? fd : -1);
    if (quiet) tcsetattr(fd, TCSANOW, &saved);
    if (fd >= 0) ::close(fd);
    return report;
}

}  // namespace

bool start_terminal() {
    if (!isatty(STDOUT_FILENO)) return false;
    const char *term = std::getenv("TERM");
    if (!term || !*term || std::strcmp(term, "dumb") == 0) return false;

    Session &s = session();
    int cols = kLeastCols, rows = kLeastRows;
    terminal_size(cols, rows);
    ViewStyle style;
    style.utf8 = locale_is_utf8();
    style.colour = colour_wanted() && terminal_lists_colours(term);
    g_display = new TerminalDisplay(TerminalView(cols, rows, style));

    int wake[2] = {-1, -1};
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) wake[0] = wake[1] = -1;
    // Until the first frame a signal hands back a terminal with autowrap on and a cursor.
    modes::set_hand_back_bytes(std::string(esc::kShowCursor) + esc::kAutowrapOn);
    modes::install_handlers(wake[1]);
    const bool keys_from_terminal = isatty(STDIN_FILENO) && modes::enter_key_mode(STDIN_FILENO);

    std::string setup;
    TerminalView::enter(setup);
    CursorReport report = ask_cursor_position(keys_from_terminal, setup);

    s.buffer = std::make_unique<ScreenBuffer>(std::max(cols, kLeastCols), std::max(rows, kLeastRows));
    if (report.has_position()) {
        s.buffer->mark_all_untouched();
        s.buffer->set_cursor(std::min(report.col(), s.buffer->cols() - 1),
                             std::min(report.row(), s.buffer->rows() - 1));
        g_display->view().start_over_screen(report.col(), report.row());
    } else {
        g_display->view().repaint();  // no answer: a cleared screen, cursor top-left
    }
    s.display = g_display;
    if (keys_from_terminal) {
        g_keys = new TerminalKeys(STDIN_FILENO, wake[0], g_display);
        s.keys = g_keys;
        g_keys->preload(report.typed_ahead());
        install_line_input();
    }
    g_display->prepare_hand_back();
    std::atexit(at_exit);
    route_output_to_console();
    return true;
}

void terminal_suspend() {
    if (!g_display) return;
    std::fflush(stdout);
    if (modes::begin_hand_back()) g_display->hand_back();
}

void terminal_resume() {
    if (!g_display) return;
    std::string out;
    g_display->take_back(out);
    send(out);
    g_display->frame();
}

void attach_test_keyboard(int fd) {
    static TerminalKeys *keys = nullptr;
    delete keys;
    keys = new TerminalKeys(fd, -1, nullptr);
    session().keys = keys;
}

void detach_test_keyboard() { session().keys = nullptr; }

}  // namespace platform

extern "C" std::size_t platform_take_key_bytes(char *out, std::size_t size) {
    if (!platform::g_keys || !out) return 0;
    std::string raw = platform::g_keys->take_raw();
    std::size_t n = std::min(size, raw.size());
    std::memcpy(out, raw.data(), n);
    return n;
}
