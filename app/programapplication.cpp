#include "app/programapplication.h"

#include "ui/accessibility/accessibility.h"

namespace quenlith::app {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Everything assistive technology is told through, before the first window.
    screenReaderKeys_ = ui::installAccessibility(this);
}

ProgramApplication::~ProgramApplication() = default;

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    // Qt delivers events while the application object is still being made.
    if (screenReaderKeys_ && screenReaderKeys_->take(receiver, event)) return true;
    return QApplication::notify(receiver, event);
}

}  // namespace quenlith::app
