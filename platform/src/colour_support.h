// Whether a terminal type can show colours, as its terminfo entry says.
#ifndef PLATFORM_COLOUR_SUPPORT_H
#define PLATFORM_COLOUR_SUPPORT_H

namespace platform {

// False when the terminfo entry of `term` lists no colours (vt100, vt220, xterm-mono);
// true when it lists some, and for a type terminfo does not know, which gets the 16
// colours a terminal emulator of today shows.
bool terminal_lists_colours(const char *term);

}  // namespace platform

#endif
