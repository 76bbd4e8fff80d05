#pragma once
class QWidget;

namespace quenlith::ui {

// Tells assistive technology that `widget` and every control showing inside it show, each
// parent before its children. Qt reports a shown child before its parent, and a window shown
// again reports little about what inside it shows once more: a screen reader that had seen
// the window hidden kept its panels and labels for hidden, and its review of the window found
// only the control with the keyboard.
// A control wholly under a sibling in front of it is told as not showing instead, with
// nothing inside it.
//
// Workaround of Qt's widgets and AT-SPI bridge, seen with Qt 6.4/Orca 43 (Debian 12) and still
// needed with Qt 6.8.2/Orca 48 (Debian 13); no upstream report known. The "visible" state goes
// out over Qt's private connection named "a11y", on Qt's object paths, as Qt's bridge sends it.
// See docs/workarounds.md.
void announceShowing(QWidget* widget);

// Does announceShowing for `window` each time it is shown or becomes active, once Qt's own
// reports are out.
void announceShowingWhenShown(QWidget* window);

// Whether a sibling stacked in front of `widget` hides the whole of it: it can neither be
// seen nor clicked.
bool isCoveredBySibling(const QWidget* widget);

// Tells assistive technology that `widget` shows, or no longer does (as its accessible state
// then says).
void tellShowing(QWidget* widget, bool showing);

// Where tellShowing's word goes: to assistive technology through Qt, or to `listener` (a
// test's recorder) once set; nullptr sets Qt's way back. Returns the one before.
using ShowingListener = void (*)(QWidget* widget, bool showing);
ShowingListener listenToShowing(ShowingListener listener);

}  // namespace quenlith::ui
