// Linked into every program: sets up the platform before main runs, so that the first
// printf already goes where it belongs.
#include "platform/start.h"

namespace {
const bool started = (platform_start(), true);
}
