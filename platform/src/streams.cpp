// The standard streams as cookie streams: the one path from printf to the terminal's model
// (or to a pipe as UTF-8), and from standard input to scanf (decoded, or line-edited).
#include "streams.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console.h"
#include "core/cp437.h"
#include "core/fd_write.h"
#include "core/line_editor.h"
#include "core/utf8.h"
#include "terminal.h"

namespace platform {

namespace {

constexpr std::size_t kOutputBlock = 8192;

ssize_t console_output_write(void *cookie, const char *data, size_t len) {
    static_cast<Terminal *>(cookie)->write(data, len);
    return static_cast<ssize_t>(len);
}

ssize_t plain_output_write(void *, const char *data, size_t len) {
    char out[4096 + 4];
    std::size_t used = 0;
    for (std::size_t i = 0; i < len; ++i) {
        auto code = static_cast<std::uint8_t>(data[i]);
        if (code == 7 || code == 8 || code == 9 || code == 10 || code == 13) {
            out[used++] = static_cast<char>(code);
        } else {
            used += cp437_to_utf8(code, out + used);
        }
        if (used >= 4096) {
            write_all(STDOUT_FILENO, out, used);
            used = 0;
        }
    }
    write_all(STDOUT_FILENO, out, used);
    return static_cast<ssize_t>(len);
}

}  // namespace

// Standard input decoded to CP437 codes. A read hands over at most up to the first code 0 or
// 224, so that whether it came as a byte of its own is known when getc returns it.
struct TextInput {
    bool utf8;
    bool from_keyboard;
    std::string undecoded;
    bool ended = false;
    bool ends_in_prefix = false;  // the last code handed over is a prefix byte

    // Decodes what is there into buf; returns the codes written.
    std::size_t decode(char *buf, std::size_t size) {
        std::size_t used = 0, at = 0;
        ends_in_prefix = false;
        while (at < undecoded.size() && used < size) {
            int code;
            bool raw = true;
            std::size_t len = 1;
            const auto byte = static_cast<unsigned char>(undecoded[at]);
            if (!utf8 || byte < 0x80) {
                code = byte;
            } else {
                Utf8Step s = utf8_step(undecoded.data() + at, undecoded.size() - at);
                if (s.kind == Utf8Step::kIncomplete && !ended) break;
                len = s.len;
                if (s.kind == Utf8Step::kChar) {
                    raw = false;
                    code = unicode_to_cp437(s.cp);
                    if (code < 0) code = from_keyboard ? -1 : '?';
                } else {
                    // Bytes that are no UTF-8: a script's raw codes from a pipe.
                    len = 1;
                    code = from_keyboard ? -1 : byte;
                }
            }
            at += len;
            if (code < 0) continue;
            buf[used++] = static_cast<char>(code);
            if (code == 0 || code == 224) {
                ends_in_prefix = raw;
                break;
            }
        }
        undecoded.erase(0, at);
        return used;
    }
};

namespace {

ssize_t text_input_read(void *cookie, char *buf, size_t size) {
    auto *in = static_cast<TextInput *>(cookie);
    before_input();
    for (;;) {
        std::size_t n = in->decode(buf, size);
        if (n > 0 || in->ended) return static_cast<ssize_t>(n);
        char chunk[4096];
        ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            in->ended = true;
        } else {
            in->undecoded.append(chunk, static_cast<std::size_t>(got));
        }
    }
}

// Standard input on a terminal with a view: each read runs the line editor for one line.
class EditorKeys : public LineKeys {
public:
    explicit EditorKeys(Terminal &t) : terminal_(t) {}
    bool next(Key &key) override { return terminal_.next_key(key); }
    void echoed() override { terminal_.changed(); }

private:
    Terminal &terminal_;
};

}  // namespace

// Standard input on a terminal with a view: the line last entered and the lines before it.
struct LineInput {
    Terminal *terminal;
    std::string line;  // the line last entered, handed over as the stream asks for it
    std::size_t used = 0;
    LineHistory history;
};

namespace {

// Edits the next line into `in`, with bracketed paste on for just that long. False when the
// input has ended; it then stays ended for key reads too.
bool read_line(LineInput &in) {
    Terminal &terminal = *in.terminal;
    if (terminal.input_ended()) return false;
    EditorKeys keys(terminal);
    std::string fresh;
    terminal.set_paste_mode(true);
    const bool got = edit_line(keys, &terminal.model(), &in.history, fresh);
    terminal.set_paste_mode(false);
    if (!got) {
        terminal.end_input();
        return false;
    }
    in.line.swap(fresh);
    in.used = 0;
    return true;
}

ssize_t line_input_read(void *cookie, char *buf, size_t size) {
    auto *in = static_cast<LineInput *>(cookie);
    if (in->used >= in->line.size()) {
        std::fflush(stdout);
        if (!read_line(*in)) return 0;
    }
    std::size_t n = std::min(size, in->line.size() - in->used);
    std::memcpy(buf, in->line.data() + in->used, n);
    in->used += n;
    return static_cast<ssize_t>(n);
}

void replace_stdin(cookie_io_functions_t io, void *cookie) {
    FILE *f = fopencookie(cookie, "r", io);
    if (f) stdin = f;
}

}  // namespace

void route_output_to(Terminal &terminal) {
    cookie_io_functions_t io{};
    io.write = console_output_write;
    FILE *f = fopencookie(&terminal, "w", io);
    if (!f) return;
    // Blocks, not calls: everything written is flushed into the model before each console
    // call, frame, key read and wait, so printed text and console calls keep their order.
    std::setvbuf(f, nullptr, _IOFBF, kOutputBlock);
    std::fflush(stdout);
    Console &c = console();
    if (!c.original_stdout) c.original_stdout = stdout;
    stdout = f;
}

void restore_standard_output() {
    Console &c = console();
    if (!c.original_stdout) return;
    std::fflush(stdout);
    FILE *routed = stdout;
    stdout = c.original_stdout;
    c.original_stdout = nullptr;
    std::fclose(routed);
}

void install_plain_output() {
    cookie_io_functions_t io{};
    io.write = plain_output_write;
    FILE *f = fopencookie(nullptr, "w", io);
    if (!f) return;
    // A terminal without a view shows each line as it comes; a pipe or file takes blocks.
    std::setvbuf(f, nullptr, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, 8192);
    std::fflush(stdout);
    stdout = f;
}

void install_text_input(bool utf8, bool from_keyboard) {
    auto *in = new TextInput{utf8, from_keyboard, {}};
    console().text_input = in;
    cookie_io_functions_t io{};
    io.read = text_input_read;
    replace_stdin(io, in);
}

void install_line_input(Terminal &terminal) {
    cookie_io_functions_t io{};
    io.read = line_input_read;
    auto *in = new LineInput{&terminal, {}, 0, {}};
    console().line_input = in;
    replace_stdin(io, in);
}

bool last_input_was_prefix() {
    const TextInput *in = console().text_input;
    if (!in || !in->ends_in_prefix) return false;
    // The prefix is the last code handed over: it was taken when nothing is left unread.
    return stdin->_IO_read_ptr >= stdin->_IO_read_end;
}

}  // namespace platform
