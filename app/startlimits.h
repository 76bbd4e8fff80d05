#pragma once
#include <string>

namespace quenlith::app {

// What a start needs of the process's limits, checked before anything starts a thread, opens
// the display or takes the single-copy lock: threads to run at once, address space, open
// files. A limit too tight hangs the start (no thread for the session bus) or crashes it
// (fontconfig with no memory, GLib with no descriptor) with the lock held; instead the start
// ends with one line. The soft limit on open files is raised first, as far as it may go.
// Empty when everything needed is there.
std::string startLimitsLine();

}  // namespace quenlith::app
