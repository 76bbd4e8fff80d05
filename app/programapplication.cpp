#include "app/programapplication.h"

#include "ui/accessibility/screenreadergrabs.h"
#include "ui/accessibility/screenreaderkeys.h"

namespace quenlith::app {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {
    screenReaderGrabs_ = new ui::ScreenReaderGrabs(this);
    screenReaderKeys_ = new ui::ScreenReaderKeys(this);
}

ProgramApplication::~ProgramApplication() = default;

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    // Qt delivers events while the application object is still being made.
    if (screenReaderGrabs_ && screenReaderGrabs_->take(receiver, event)) return true;
    if (screenReaderKeys_ && screenReaderKeys_->take(receiver, event)) return true;
    return QApplication::notify(receiver, event);
}

}  // namespace quenlith::app
