#include "app/programapplication.h"

#include "ui/accessibility/accessibility.h"

namespace quenlith::app {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Everything assistive technology is told through, before the first window.
    const ui::ScreenReaderKeyGates gates = ui::installAccessibility(this);
    screenReaderGrabs_ = gates.grabs;
    screenReaderKeys_ = gates.keys;
}

ProgramApplication::~ProgramApplication() = default;

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    // Qt delivers events while the application object is still being made.
    if (screenReaderGrabs_ && screenReaderGrabs_->take(receiver, event)) return true;
    if (screenReaderKeys_ && screenReaderKeys_->take(receiver, event)) return true;
    return QApplication::notify(receiver, event);
}

}  // namespace quenlith::app
