#include "app/desktopsession.h"

#include "app/shutdown.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

namespace quenlith::app {
namespace {

// Nothing to save: a session that comes back has no use for this program's place in it.
void keepOutOfRestoredSessions(QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); }

}  // namespace

DesktopSession::DesktopSession(QGuiApplication& application) : QObject(&application), application_(application) {
    // Both come with every save and before every log-out, even one that is then cancelled:
    // neither may change what the user sees.
    connect(&application, &QGuiApplication::commitDataRequest, this, keepOutOfRestoredSessions);
    connect(&application, &QGuiApplication::saveStateRequest, this, keepOutOfRestoredSessions);
    application.installEventFilter(this);
}

bool DesktopSession::eventFilter(QObject* watched, QEvent* event) {
    // Left to Qt, the Quit would close every window one by one, which runs the leave step
    // and brings up the closing screen. Ending here closes them with shutdown begun.
    if (watched == &application_ && event->type() == QEvent::Quit) {
        UnloadAllAndEnd();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quenlith::app
