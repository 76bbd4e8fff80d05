#pragma once
class QWidget;

namespace quenlith::ui {

// Tells assistive technology that `widget` and every control showing inside it show, each
// parent before its children. Qt reports a shown child before its parent, and a window shown
// again reports little about what inside it shows once more: a screen reader that had seen
// the window hidden kept its panels and labels for hidden, and its review of the window found
// only the control with the keyboard.
void announceShowing(QWidget* widget);

// Does announceShowing for `window` each time it is shown or becomes active, once Qt's own
// reports are out.
void announceShowingWhenShown(QWidget* window);

}  // namespace quenlith::ui
