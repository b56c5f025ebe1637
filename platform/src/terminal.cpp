// The terminal: takes over standard input and output when they are a usable terminal.
#include "session.h"

namespace platform {

bool start_terminal() { return false; }

}  // namespace platform
