#include "app/stalelock.h"

#include "app/descriptor.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSysInfo>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace quenlith::app {
namespace {

std::function<void()>& whileJudging() {
    static std::function<void()> hook;
    return hook;
}

// What a QLockFile writes: its process number, program and host, a line each.
struct Entry {
    qint64 pid = 0;
    QByteArray host;
};

// Read from the file already open, never again by its name: what is judged is what is removed.
Entry readEntry(int fd) {
    char buffer[1024];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return {};
    const QList<QByteArray> lines = QByteArray(buffer, got).split('\n');
    if (lines.size() < 4) return {};  // three complete lines, or it is still being written
    bool number = false;
    const qint64 pid = lines[0].toLongLong(&number);
    return number && pid > 0 ? Entry{pid, lines[2]} : Entry{};
}

bool processGone(qint64 pid) { return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH; }

qint64 ageMs(const struct stat& file) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return (qint64(now.tv_sec) - file.st_mtim.tv_sec) * 1000 + (now.tv_nsec - file.st_mtim.tv_nsec) / 1000000;
}

}  // namespace

LeftOver removeIfAbandoned(const QString& path, qint64 staleMs) {
    const QByteArray name = QFile::encodeName(path);
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.isOpen()) return errno == ENOENT ? LeftOver::Removed : LeftOver::CannotRemove;
    struct stat opened {};
    if (::fstat(file.fd(), &opened) != 0 || !S_ISREG(opened.st_mode)) return LeftOver::CannotRemove;

    const Entry entry = readEntry(file.fd());
    const bool recorded = entry.pid > 0;
    const bool old = qAbs(ageMs(opened)) > staleMs;
    // Not even a try at its flock while a holder may be between making the file and taking
    // the flock: that holder would then run without one.
    if (!recorded && !old) return LeftOver::Held;
    const bool free = ::flock(file.fd(), LOCK_EX | LOCK_NB) == 0;
    if (!free && errno == EWOULDBLOCK) return LeftOver::Held;
    const bool thisMachine = entry.host.isEmpty() || entry.host == QSysInfo::machineHostName().toUtf8();
    const bool abandoned =
        recorded ? (thisMachine && processGone(entry.pid)) || (free && (thisMachine || old)) : free && old;
    if (!abandoned) return LeftOver::Held;

    if (whileJudging()) whileJudging()();
    struct stat now {};
    if (::lstat(name.constData(), &now) != 0 || !sameFile(now, opened)) return LeftOver::Removed;
    return ::unlink(name.constData()) == 0 ? LeftOver::Removed : LeftOver::CannotRemove;
}

void setWhileJudgingLock(std::function<void()> hook) { whileJudging() = std::move(hook); }

}  // namespace quenlith::app
