// The standard streams of a program: standard output into the console or translated to the
// locale's codeset, standard input decoded from it or edited line by line on the console.
#ifndef PLATFORM_STREAMS_H
#define PLATFORM_STREAMS_H

namespace platform {

struct Codeset;
class StandardInput;
class Terminal;

// Standard output into the terminal's model as processed output, in blocks: it is flushed
// before every console call, frame, key read and wait, so printed text and console calls
// keep their order. restore_standard_output undoes it.
void route_output_to(Terminal &terminal);
void restore_standard_output();

// Brings what printf holds on to where standard output goes. A stream that holds nothing is
// left alone: console calls come in hundreds a frame, most with nothing printed between.
void flush_standard_output();

// Standard output without a console: CP437 codes become UTF-8, or the bytes of the locale's
// codeset ('?' for a glyph it lacks); the controls BEL, BS, TAB, LF and CR pass. The codeset
// is kept for the whole run.
void install_plain_output(const Codeset &codeset);

// Standard input as text from its one buffer, decoded to CP437 codes (a pipe, a file, or a
// keyboard without a view, whose lines the terminal's own line editing gives).
void install_text_input(StandardInput &input);

// Standard input from the terminal's keys, one line at a time through the line editor.
void install_line_input(StandardInput &input, Terminal &terminal);

}  // namespace platform

#endif
