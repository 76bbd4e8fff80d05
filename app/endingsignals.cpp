#include "app/endingsignals.h"

#include "app/shutdown.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quenlith::app {
namespace {

int writeEnd = -1;

void onSignal(int signalNumber) {
    const int saved = errno;
    const char number = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    errno = saved;
}

}  // namespace

EndingSignals::EndingSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets_) != 0) return;
    writeEnd = sockets_[0];
    notifier_ = new QSocketNotifier(sockets_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndingSignals::readSignal);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction current {};
        if (::sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        installed_[i] = ::sigaction(kSignals[i], &action, &previous_[i]) == 0;
    }
}

EndingSignals::~EndingSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (installed_[i]) ::sigaction(kSignals[i], &previous_[i], nullptr);
    delete notifier_;
    writeEnd = -1;
    for (int socket : sockets_)
        if (socket >= 0) ::close(socket);
}

void EndingSignals::readSignal() {
    char number = 0;
    if (::read(sockets_[1], &number, 1) != 1) return;
    EndOnSignal(number);
}

}  // namespace quenlith::app
