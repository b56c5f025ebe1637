// The standard streams of a program: standard output into the console or translated to
// UTF-8, standard input decoded from UTF-8 or edited line by line on the console.
#ifndef PLATFORM_STREAMS_H
#define PLATFORM_STREAMS_H

namespace platform {

class Terminal;

// Standard output into the terminal's model as processed output, in blocks: it is flushed
// before every console call, frame, key read and wait, so printed text and console calls
// keep their order. restore_standard_output undoes it.
void route_output_to(Terminal &terminal);
void restore_standard_output();

// Standard output without a console: CP437 codes become UTF-8; the controls BEL, BS, TAB,
// LF and CR pass.
void install_plain_output();

// Standard input as text from fd 0: UTF-8 becomes CP437 codes in a UTF-8 locale (a
// character without a code becomes '?' from a pipe and is dropped from a keyboard; bytes
// that are no UTF-8 pass as they are from a pipe); other locales take bytes as they are.
void install_text_input(bool utf8, bool from_keyboard);

// Standard input from the terminal's keys, one line at a time through the line editor.
void install_line_input(Terminal &terminal);

// True when the code that getc(stdin) returned last is 0 or 224 that came as a byte of its
// own, the way a script of keys writes the prefix of a two-code key (not a decoded α).
bool last_input_was_prefix();

}  // namespace platform

#endif
