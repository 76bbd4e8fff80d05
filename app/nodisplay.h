#pragma once
#include <QString>
#include <QStringList>

namespace quenlith::app {

// Opening the display, which QApplication's constructor does. Without a usable display Qt
// ends the program with an abort and advice to reinstall it; while this object lives, the
// program instead writes one line (cannotOpenDisplayLine) to standard error and ends with
// exit code 1. Qt's messages meanwhile are held back and passed on when this object goes,
// so that a display that opens costs nothing but the holding.
class DisplayOpening {
public:
    DisplayOpening();
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;
};

// The one line for Qt's messages of a failed start: the display Qt tried (as its platform
// plugin names it) or the platform it could not load.
QString cannotOpenDisplayLine(const QStringList& qtMessages);

// The one line for a display the program cannot draw on, empty for one it can: Qt 6.4.2 has no
// paint engine for an X display of fewer than 16 bits a pixel, paints the windows black and
// crashes in qDrawBorderPixmap (Fusion's group box frame) at the first frame it draws. Read
// once the application exists. A workaround of Qt's (see seam/workarounds.h).
QString unusableDisplayLine();

}  // namespace quenlith::app
