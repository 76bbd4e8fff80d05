#pragma once
// Centring a window on its screen, window manager's frame included.
class QWidget;

namespace quenlith::ui {

// Puts `window` in the middle of the screen it is on, its frame included. A frame that is not
// known yet (the window manager adds it only once the window is mapped) is taken to be like
// the last one seen, and the window is centred once more when its own frame becomes known.
// Where the platform places windows itself (Wayland), the move simply has no effect.
void centreOnScreen(QWidget* window);

}  // namespace quenlith::ui
