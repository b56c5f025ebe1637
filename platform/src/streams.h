// The standard streams of a program: standard output into the console or translated to the
// locale's codeset, standard input decoded from it or edited line by line on the console.
#ifndef PLATFORM_STREAMS_H
#define PLATFORM_STREAMS_H

namespace platform {

struct Codeset;
class Terminal;

// Standard output into the terminal's model as processed output (unbuffered, so printed
// text and console calls keep their order). restore_standard_output undoes it.
void route_output_to(Terminal &terminal);
void restore_standard_output();

// Standard output without a console: CP437 codes become UTF-8, or the bytes of the locale's
// codeset ('?' for a glyph it lacks); the controls BEL, BS, TAB, LF and CR pass. The codeset
// is kept for the whole run.
void install_plain_output(const Codeset &codeset);

// Standard input as text from fd 0 becomes CP437 codes: UTF-8 in a UTF-8 locale (bytes that
// are no UTF-8 pass as they are from a pipe), the codeset's bytes in other locales. A
// character without a code becomes '?' from a pipe and is dropped from a keyboard. The
// codeset is kept for the whole run.
void install_text_input(const Codeset &codeset, bool from_keyboard);

// Standard input from the terminal's keys, one line at a time through the line editor.
void install_line_input(Terminal &terminal);

// True when the code that getc(stdin) returned last is 0 or 224 that came as a byte of its
// own, the way a script of keys writes the prefix of a two-code key (not a decoded α).
bool last_input_was_prefix();

}  // namespace platform

#endif
