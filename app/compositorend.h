#pragma once

namespace quenlith::app {

// From here on, the end of the Wayland compositor lets go of the single-copy lock, as the end
// of an X server does: Qt's Wayland plugin ends the process with _exit() when its connection
// breaks, past every destructor that would have let go of it.
void releaseLockWhenTheCompositorEnds();

}  // namespace quenlith::app
