/*
 * Keeps one list of weak window pointers and one shutdown flag, both function-local statics;
 * cleared pointers are purged before each registration or read.
 */
#include "ui/windows/loadedwindows.h"

#include <algorithm>

namespace quenlith::ui {
namespace {

QList<QPointer<QWidget>>& registry() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}

bool& shutdownFlag() {
    static bool flag = false;
    return flag;
}

void forgetDestroyed() {
    registry().removeIf([](const QPointer<QWidget>& window) { return window.isNull(); });
}

}  // namespace

void registerLoaded(QWidget* window) {
    forgetDestroyed();
    if (!window || registry().contains(window)) return;
    registry().append(window);
    // Qt clears QPointers before it emits destroyed, so the purge already sees this window as
    // null.
    QObject::connect(window, &QObject::destroyed, [] { forgetDestroyed(); });
}

QList<QPointer<QWidget>> loadedWindows() {
    forgetDestroyed();
    return registry();
}

bool shuttingDown() { return shutdownFlag(); }

void setShuttingDown(bool on) { shutdownFlag() = on; }

}  // namespace quenlith::ui
