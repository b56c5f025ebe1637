// The standard streams as cookie streams: the one path from printf to the terminal's model
// (or to a pipe in the locale's codeset), and from standard input's one buffer to scanf (decoded, or
// line-edited).
#include "streams.h"

#include <stdio_ext.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console.h"
#include "core/codeset.h"
#include "core/cp437.h"
#include "core/fd_write.h"
#include "core/line_editor.h"
#include "standard_input.h"
#include "terminal.h"

namespace platform {

namespace {

constexpr std::size_t kOutputBlock = 8192;

ssize_t console_output_write(void *cookie, const char *data, size_t len) {
    static_cast<Terminal *>(cookie)->write(data, len);
    return static_cast<ssize_t>(len);
}

// CP437 codes to UTF-8 or to the locale's codeset (`cookie`), '?' for a glyph it lacks.
ssize_t plain_output_write(void *cookie, const char *data, size_t len) {
    const auto &codeset = *static_cast<const Codeset *>(cookie);
    char out[4096 + kMostGlyphBytes];
    std::size_t used = 0;
    for (std::size_t i = 0; i < len; ++i) {
        auto code = static_cast<std::uint8_t>(data[i]);
        if (code == 7 || code == 8 || code == 9 || code == 10 || code == 13) {
            out[used++] = static_cast<char>(code);
        } else {
            const std::string &bytes = codeset.from_cp437[code];
            if (bytes.empty()) {
                out[used++] = '?';
            } else {
                used += bytes.copy(out + used, bytes.size());
            }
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

namespace {

ssize_t text_input_read(void *cookie, char *buf, size_t size) {
    return static_cast<StandardInput *>(cookie)->read_text(buf, size);
}

// Standard input on a terminal with a view: each read runs the line editor for one line.
class EditorKeys : public LineKeys {
public:
    EditorKeys(StandardInput &input, Terminal &t) : input_(input), terminal_(t) {}
    bool next(Key &key) override { return input_.read_key(key); }
    void echoed() override { terminal_.changed(); }

private:
    StandardInput &input_;
    Terminal &terminal_;
};

}  // namespace

// Standard input on a terminal with a view: the line last entered and the lines before it.
struct LineInput {
    StandardInput *input;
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
    if (in.input->input_ended()) return false;
    EditorKeys keys(*in.input, terminal);
    std::string fresh;
    terminal.set_paste_mode(true);
    const bool got = edit_line(keys, &terminal.model(), &in.history, fresh);
    terminal.set_paste_mode(false);
    if (!got) {
        in.input->end_input();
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

// The stream is unbuffered: it holds no code a key read could not see, so keys and lines
// keep the order they came in.
void replace_stdin(cookie_io_functions_t io, void *cookie) {
    FILE *f = fopencookie(cookie, "r", io);
    if (!f) return;
    std::setvbuf(f, nullptr, _IONBF, 0);
    stdin = f;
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

void flush_standard_output() {
    if (__fpending(stdout) != 0) std::fflush(stdout);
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

void install_plain_output(const Codeset &codeset) {
    cookie_io_functions_t io{};
    io.write = plain_output_write;
    FILE *f = fopencookie(const_cast<Codeset *>(&codeset), "w", io);
    if (!f) return;
    // A terminal without a view shows each line as it comes; a pipe or file takes blocks.
    std::setvbuf(f, nullptr, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, 8192);
    std::fflush(stdout);
    stdout = f;
}

void install_text_input(StandardInput &input) {
    cookie_io_functions_t io{};
    io.read = text_input_read;
    replace_stdin(io, &input);
}

void install_line_input(StandardInput &input, Terminal &terminal) {
    cookie_io_functions_t io{};
    io.read = line_input_read;
    static LineInput in{&input, &terminal, {}, 0, {}};
    in = LineInput{&input, &terminal, {}, 0, {}};
    replace_stdin(io, &in);
}

}  // namespace platform
