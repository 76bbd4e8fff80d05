#pragma once
// How every control shows that it holds the keyboard: a solid ring 2 px wide inside the
// control's own edge, so nothing moves, in a colour that stands out at least 3 : 1 from the
// surface it is drawn on, with a 1 px halo of another colour inside it where a control
// may lie over a picture. The program's style draws it on buttons, text boxes and framed
// text; clickable labels draw it themselves.
#include <QColor>
#include <QRect>

#include <initializer_list>

class QPainter;
class QPalette;
class QStyle;

namespace quenlith::ui {

inline constexpr int FocusRingWidth = 2;
inline constexpr double FocusRingContrast = 3.0;

// The palette's highlight where it stands out enough from every surface it is drawn on,
// else its text colour, else black or white.
QColor focusRingColour(const QPalette& palette, std::initializer_list<QColor> surfaces);

// The ring along the inside of `edge`, and the halo inside the ring when `halo` is valid.
void drawFocusRing(QPainter& painter, const QRect& edge, const QColor& ring, const QColor& halo = QColor());

// Fusion with the ring on every control that takes the keyboard. Owned by the caller
// (QApplication::setStyle takes it).
QStyle* makeProgramStyle();

}  // namespace quenlith::ui
