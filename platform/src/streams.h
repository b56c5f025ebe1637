// The standard streams of a program: standard output into the console or translated to
// UTF-8, standard input decoded from UTF-8 or edited line by line on the console.
#ifndef PLATFORM_STREAMS_H
#define PLATFORM_STREAMS_H

namespace platform {

class StandardInput;
class Terminal;

// Standard output into the terminal's model as processed output (unbuffered, so printed
// text and console calls keep their order). restore_standard_output undoes it.
void route_output_to(Terminal &terminal);
void restore_standard_output();

// Standard output without a console: CP437 codes become UTF-8; the controls BEL, BS, TAB,
// LF and CR pass.
void install_plain_output();

// Standard input as text from its one buffer, decoded to CP437 codes (a pipe, a file, or a
// keyboard without a view, whose lines the terminal's own line editing gives).
void install_text_input(StandardInput &input);

// Standard input from the terminal's keys, one line at a time through the line editor.
void install_line_input(StandardInput &input, Terminal &terminal);

}  // namespace platform

#endif
