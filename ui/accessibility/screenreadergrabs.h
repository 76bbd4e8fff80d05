#pragma once
#include <QSet>

class QEvent;

namespace quenlith::ui {

// Keeps from the program a key that a screen reader took for itself through a key grab that
// had not yet moved to the window the key reached.
//
// Orca 48 (libatspi 2.50 and later, its X11 device) claims its keys on X11 with XI2 passive
// grabs on the window that has the keyboard, and moves them only when its main loop handles
// the next window activation. A key pressed as a new window comes up reaches that window
// ungrabbed, while Orca still sees it on its own and acts on it: keypad Enter ("where am I")
// then also pressed the new window's focused button. Such a key is still grabbed by Orca on
// the window that had the keyboard before, one of ours: a passive grab that another client
// holds on one of our windows for that very key is the screen reader's claim on it. Orca 43
// and older claim keys through the accessibility registry instead (see ScreenReaderKeys).
//
// Switched off with the CMake option QUENLITH_SCREEN_READER_GRABS=OFF.
class ScreenReaderGrabs {
public:
    // True for a key press that the screen reader grabbed on one of the program's windows,
    // and for its release: neither reaches the program. False for every other event.
    bool take(const QEvent* event);

private:
    QSet<quint32> claimedKeycodes_;  // presses kept back, whose releases are to follow
};

}  // namespace quenlith::ui
