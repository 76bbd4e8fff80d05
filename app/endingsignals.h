#pragma once
#include <QObject>

#include <signal.h>

#include <array>

class QSocketNotifier;

namespace quenlith::app {

// SIGTERM, SIGINT and SIGHUP: a request from outside to end. While this object lives, each
// ends the program the way the end of the desktop session does (EndOnSignal): quietly, with
// no closing screen, its lock released. A signal the program was started with ignored (nohup,
// a background job of a shell without job control) stays ignored.
//
// The handler only writes the signal's number into a socket pair (the one thing it may
// safely do); the event loop reads it there, also inside the pause and modal boxes.
class EndingSignals final : public QObject {
public:
    explicit EndingSignals(QObject* parent = nullptr);
    ~EndingSignals() override;

private:
    void readSignal();

    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::array<bool, kSignals.size()> installed_{};
    int sockets_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quenlith::app
