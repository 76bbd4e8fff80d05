#pragma once

namespace quenlith::ui {

// Waits `seconds` of elapsed time on the seam's monotonic clock while every window keeps
// working: events are dispatched at once, and between clock checks the thread sleeps.
void Pause(int seconds);

}  // namespace quenlith::ui
