#pragma once
class QWidget;

namespace quenlith::ui {

// Offers `window` to assistive technology as a dialog, captioned with its title, whatever
// widget class it is built from. A screen reader announces a dialog that comes up with its
// title and its accessible description (or its loose labels), where it gives a plain frame
// no more than its title. Call it before the window is first shown.
void presentAsDialog(QWidget* window);

// Installs the factory behind presentAsDialog, which also offers every plain panel and
// captioned frame inside a window as a pane or grouping, its controls in reading order (top
// to bottom, then left to right). A bare QFrame would reach assistive technology with the
// role of a top-level window, and a screen reader would take the nearest panel for the
// window: its review would stop at the panel's edge (Qt 6.4 and 6.8 with Orca 43; no upstream
// report known; see docs/workarounds.md). installAccessibility installs it. Safe to call again.
void installAccessibleWindows();

}  // namespace quenlith::ui
