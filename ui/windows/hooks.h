#pragma once
#include <functional>

namespace quenlith::ui {

// What the windows ask of the program around them. Unset hooks do nothing.
struct WindowHooks {
    // The leave step, run by the unload handling of the main and reading windows.
    std::function<void()> leave;
    // Shows the About window modally; returns when it has closed.
    std::function<void()> showAbout;
    // Hides the closing screen if it exists and is showing; never creates it.
    std::function<void()> hideClosingScreen;
    // Creates the closing screen if it does not exist yet, without showing it. Back's unload
    // of the reading window runs this instead of the leave step.
    std::function<void()> loadClosingScreen;
    // Unloads every loaded window and ends the process. In production it does not return;
    // where the seam's endProcess returns (tests), the caller must stop at once.
    std::function<void()> unloadAllAndEnd;
};

WindowHooks& hooks();

// Calls a hook if it is set.
void call(const std::function<void()>& hook);

}  // namespace quenlith::ui
