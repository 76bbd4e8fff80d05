#pragma once
// Centring a window on its screen, window manager's frame included.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace quenlith::ui {

// Puts `window` in the middle of the screen it is on, its frame included. A frame that is not
// known yet (the window manager adds it only once the window is mapped) is taken to be like
// the last one seen, and the window is centred once more when its own frame becomes known.
// Where the platform places windows itself (Wayland), the move simply has no effect.
void centreOnScreen(QWidget* window);

// Where a framed window of that size goes on a screen's available area: in the middle, and
// for a window larger than the area, with its title bar on it and the edge its text starts
// on (left, or right in a right-to-left layout) in view.
QPoint centredPosition(const QSize& framed, const QRect& available, Qt::LayoutDirection direction);

}  // namespace quenlith::ui
