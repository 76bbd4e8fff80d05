#pragma once
class QWidget;

namespace quenlith::ui {

// Offers `window` to assistive technology as a dialog, captioned with its title, whatever
// widget class it is built from. A screen reader announces a dialog that comes up with its
// title and its accessible description (or its loose labels), where it gives a plain frame
// no more than its title. Call it before the window is first shown.
void presentAsDialog(QWidget* window);

}  // namespace quenlith::ui
