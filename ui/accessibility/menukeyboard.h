#pragma once
class QMenuBar;

namespace quenlith::ui {

// Gives the keyboard back to the control that had it once the menus of `bar` are closed,
// however they were opened and closed. Qt's menu bar, opened by one access key while another
// of its menus was just left by Esc, takes itself for the control to return to: after the
// last Esc it kept the keyboard with no menu showing, so Space reached nothing and Enter in
// a dialog pressed its default button. Moving the focus tells a screen reader where it is.
// Workaround of QMenuBar, seen with Qt 6.4 (Debian 12) and Qt 6.8.2 (Debian 13), whose menu
// bar code is unchanged there; no upstream report known. See docs/workarounds.md.
void giveKeyboardBackAfterMenus(QMenuBar* bar);

// Names each menu of `bar` after its caption ("Help" for "&Help"): Qt gives an opened menu
// no name of its own, so a screen reader could say only the item it lands on.
void nameMenusAfterTheirCaptions(QMenuBar* bar);

}  // namespace quenlith::ui
