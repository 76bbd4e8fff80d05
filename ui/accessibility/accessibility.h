#pragma once
// What assistive technology is told about the windows, and the only room of ui that speaks
// D-Bus: clickable labels offered as links and buttons, read-only text a screen reader can
// move through by word and line, windows presented as dialogs, the order in which showing is
// told, the keyboard's return after menus, and keys a screen reader keeps for itself.
#include "ui/accessibility/accessiblelinks.h"
#include "ui/accessibility/accessiblenotice.h"
#include "ui/accessibility/accessibletext.h"
#include "ui/accessibility/accessiblewindows.h"
#include "ui/accessibility/menukeyboard.h"
#include "ui/accessibility/screenreadergrabs.h"
#include "ui/accessibility/screenreaderkeys.h"
#include "ui/accessibility/showingorder.h"

class QObject;

namespace quenlith::ui {

// The two gates every event passes before Qt's accessibility bridge, in this order: keys a
// screen reader grabbed on X11 (Orca 48), then keys it claims through the registry (Orca 43).
struct ScreenReaderKeyGates {
    ScreenReaderGrabs* grabs;
    ScreenReaderKeys* keys;
};

// Installs every accessibility factory of the program's controls and windows, and makes the
// key gates, owned by `application`, for its notify() to hand every event to first. Before
// the first window is made. Safe to call again (each factory goes in once).
ScreenReaderKeyGates installAccessibility(QObject* application);

}  // namespace quenlith::ui
