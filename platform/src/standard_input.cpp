// Standard input's one owner: keys and lines from one buffer in the order they came, the
// key wait that keeps the view live, and a script of keys from a pipe.
#include "standard_input.h"

#include <termios.h>

#include <cerrno>
#include <cstdio>

#include "console.h"
#include "core/coarse_clock.h"
#include "core/fd_write.h"
#include "platform/key_codes.h"
#include "terminal.h"
#include "terminal_modes.h"

namespace platform {

StandardInput::StandardInput(const Setup &setup)
    : buffer_(setup.fd, setup.wake_fd),
      text_(setup.utf8, setup.keyboard, *setup.table),
      keyboard_(setup.keyboard) {
    if (keyboard_) keys_ = std::make_unique<KeyReader>(buffer_, setup.utf8, *setup.table);
}

bool StandardInput::read_key(Key &key) {
    before_input();
    if (ended_by_user_) return false;
    return keys_ ? read_keyboard_key(key) : read_script_key(key);
}

// The one wait for a key from a terminal. With a view, each turn draws what changed (and
// acts on a resize, a resume, Ctrl-L) and the wait ends in time for the view's size notice.
// Without one, the terminal is in key mode for just this read.
bool StandardInput::read_keyboard_key(Key &key) {
    const bool own_mode = view_ == nullptr;
    if (own_mode) enter_key_mode();
    bool got = false;
    for (;;) {
        const bool repaint = keys_->take_repaint_request();
        if (view_) view_->before_key_wait(repaint);
        if ((got = keys_->take_key(key))) {
            if (view_) view_->key_arrived();
            break;
        }
        if (keys_->ended()) break;
        const long limit = view_ ? view_->key_wait_limit_ms() : -1;
        if (keys_->wait(limit) == KeyReader::kWoken && own_mode && modes::take_continued()) {
            modes::taken_back();
            modes::reenter_key_mode();
        }
    }
    if (own_mode) leave_key_mode();
    return got;
}

// A key from a script on a pipe or in a file: the next code of the stream `stdin` (so the
// keys and the lines scanf reads keep their order). LF and CR are Enter; a prefix byte
// leads a two-code key whose second code is the byte after it.
bool StandardInput::read_script_key(Key &key) {
    const int c = std::getc(stdin);
    if (c == EOF) return false;
    key = Key{};
    if (c == '\n' || c == '\r') {
        key.kind = Key::kControl;
        key.code = keycode::kEnter;
        return true;
    }
    key.code = static_cast<std::uint8_t>(c);
    key.kind = c < 32 ? Key::kControl : Key::kText;
    if (keycode::is_prefix_code(c) && last_text_raw_prefix_) {
        const int second = std::getc(stdin);
        if (second != EOF) {
            key.kind = Key::kTwoCode;
            key.second = static_cast<std::uint8_t>(second);
        }
    }
    return true;
}

// Key mode for one key read without a view; what comes meanwhile is not echoed.
void StandardInput::enter_key_mode() {
    termios t{};
    if (tcgetattr(buffer_.fd(), &t) == 0) echoes_ = (t.c_lflag & ECHO) != 0;  // the user's setting
    modes::enter_key_mode(buffer_.fd());
    key_mode_from_ = buffer_.end_position();
}

void StandardInput::leave_key_mode() {
    modes::leave_key_mode();
    const std::size_t to = buffer_.end_position();
    if (to == key_mode_from_) return;
    if (unechoed_to_ != key_mode_from_ || unechoed_from_ == unechoed_to_) unechoed_from_ = key_mode_from_;
    unechoed_to_ = to;
}

// Shows text typed ahead while a key was read, as the terminal shows a line typed for a
// line read, when a line read takes it.
void StandardInput::echo_typed_ahead(std::size_t len) {
    const std::size_t at = buffer_.position();
    if (!echoes_ || at >= unechoed_to_ || at + len <= unechoed_from_) return;
    std::fflush(stdout);
    if (buffer_.at(0) == '\r') {
        write_all(buffer_.fd(), "\r\n", 2);
    } else {
        write_all(buffer_.fd(), buffer_.data(), len);
    }
}

bool StandardInput::key_waiting() {
    if (pending_second_ >= 0) return true;
    if (ended_by_user_) return false;
    if (!keys_) return script_key_waiting();
    if (keys_->has_key()) return true;
    // Asked a moment ago: nothing new to see (a busy loop asks very often).
    const long now = coarse_clock_ms();
    if (now == last_poll_ms_) return false;
    last_poll_ms_ = now;
    if (view_) {
        const bool woken = keys_->poll_now();
        view_->after_key_poll(keys_->take_repaint_request(), woken);
    } else {
        enter_key_mode();
        const bool woken = keys_->poll_now();
        leave_key_mode();
        if (woken && modes::take_continued()) modes::taken_back();
    }
    return keys_->has_key();
}

// Whether the stream `stdin` has a code for a key read now: it is asked for one without
// blocking, and the code is put back.
bool StandardInput::script_key_waiting() {
    probing_ = true;
    const int c = std::getc(stdin);
    probing_ = false;
    if (c == EOF) {
        std::clearerr(stdin);  // "nothing now" or the end: the stream may be read again
        return false;
    }
    std::ungetc(c, stdin);
    return true;
}

bool StandardInput::next_code(int &code) {
    if (pending_second_ >= 0) {
        code = pending_second_;
        pending_second_ = -1;
        last_was_prefix_ = false;
        return true;
    }
    Key key;
    if (!read_key(key)) return false;
    last_was_prefix_ = key.kind == Key::kTwoCode;
    if (last_was_prefix_) pending_second_ = key.second;
    code = key.code;
    return true;
}

const std::string &StandardInput::last_key_bytes() const {
    static const std::string none;
    return keys_ ? keys_->last_key_bytes() : none;
}

// The next code of text at the front of the buffer, if a whole one is there.
bool StandardInput::take_text_code(int &code) {
    while (!buffer_.empty()) {
        const InputStep s = text_.step(buffer_.data(), buffer_.size(), buffer_.ended());
        if (s.kind == InputStep::kWait) return false;
        if (keys_ && !view_) echo_typed_ahead(s.len);
        buffer_.consume(s.len);
        if (s.kind == InputStep::kNone) continue;
        code = s.code;
        // Enter typed ahead while a key was read comes as CR: it ends a line all the same.
        if (keyboard_ && code == '\r') code = '\n';
        last_text_raw_prefix_ = s.raw_prefix;
        return true;
    }
    return false;
}

ssize_t StandardInput::read_text(char *buf, std::size_t size) {
    if (size == 0) return 0;
    if (keys_) keys_->give_back();  // what a key read took ahead comes first
    bool looked = false;
    for (;;) {
        int code;
        if (take_text_code(code)) {
            buf[0] = static_cast<char>(code);
            return 1;
        }
        if (buffer_.ended()) return 0;
        if (probing_) {
            if (looked) {
                errno = EAGAIN;
                return -1;
            }
            buffer_.poll_now();
            looked = true;
            continue;
        }
        before_input();
        buffer_.wait(-1);
    }
}

void StandardInput::reset() {
    buffer_.reset();
    text_.reset();
    ended_by_user_ = false;
    pending_second_ = -1;
    last_was_prefix_ = last_text_raw_prefix_ = false;
}

}  // namespace platform
