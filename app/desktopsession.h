#pragma once
#include <QObject>

class QGuiApplication;

namespace quenlith::app {

// How the program answers the desktop's session manager while it lives.
//
// The program keeps nothing, so a session save leaves it exactly as it was: no window
// closes, nothing is shown, a reading in progress goes on. The same holds for the question
// the session asks before a log-out, which may still be cancelled. It never asks the user
// anything and never holds a log-out up, and it asks not to be started again with the next
// session. Only the session's end itself (which reaches the program as the application's
// Quit) ends it: quietly, through UnloadAllAndEnd, with no leave step and no closing screen.
class DesktopSession final : public QObject {
public:
    explicit DesktopSession(QGuiApplication& application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGuiApplication& application_;
};

}  // namespace quenlith::app
