#include "app/singlecopy.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quenlith::app {
namespace {

const QString kLockName = QStringLiteral("quenlith.lock");

std::unique_ptr<QLockFile>& heldLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

enum class LeftOver { Held, Removed, CannotRemove };

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Whether the process a lock names is gone from this machine.
bool processGone(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH; }

// QLockFile takes over a lock whose copy is gone only when it can open the old file for
// writing, so a read-only one (left under umask 0222 or 0277) would keep every later copy
// out. This looks at it the same way with the file opened read-only.
//
// Every live holder keeps an flock on its lock file from before it writes its process number
// until it ends, so a file nobody holds an flock on has been abandoned, unless it is still
// being written (no complete entry yet, and younger than QLockFile's stale time). The
// recorded process decides where flock cannot tell (a file system without it): a lock is
// taken over when that process is gone. The process number alone is not trusted the other
// way round: a reused number names a live process that holds nothing.
LeftOver takeOverAbandoned(const QLockFile& lock, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat seen {};
    if (::lstat(name.constData(), &seen) != 0) return LeftOver::Removed;  // gone meanwhile
    if (!S_ISREG(seen.st_mode)) return LeftOver::CannotRemove;
    qint64 pid = 0;
    QString host;
    QString program;
    const bool recorded = lock.getLockInfo(&pid, &host, &program);
    const bool thisMachine = host.isEmpty() || host == QSysInfo::machineHostName();
    const qint64 age = QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime());
    const bool old = qAbs(age) > lock.staleLockTime();
    // Not even a try at its flock while a copy may be between making the file and taking it:
    // that copy would then run without one.
    if (!recorded && !old) return LeftOver::Held;

    const Descriptor file{::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) return errno == ENOENT ? LeftOver::Removed : LeftOver::CannotRemove;
    const bool free = ::flock(file.fd, LOCK_EX | LOCK_NB) == 0;
    if (!free && errno == EWOULDBLOCK) return LeftOver::Held;
    const bool abandoned = recorded ? (thisMachine && processGone(pid)) || (free && (thisMachine || old)) : free && old;
    if (!abandoned) return LeftOver::Held;

    // Only the file we looked at: another copy may have replaced it meanwhile.
    struct stat now {};
    struct stat opened {};
    if (::fstat(file.fd, &opened) != 0 || ::lstat(name.constData(), &now) != 0) return LeftOver::Removed;
    if (now.st_dev != opened.st_dev || now.st_ino != opened.st_ino) return LeftOver::Removed;
    return ::unlink(name.constData()) == 0 ? LeftOver::Removed : LeftOver::CannotRemove;
}

// Owned by this user and written by nobody else: a place another user cannot fill first.
bool isPrivateFolder(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.ownerId() == ::geteuid() &&
           !(info.permissions() & (QFile::WriteGroup | QFile::WriteOther));
}

}  // namespace

CopyCheck claimSingleCopy(const QString& folder) {
    if (folder.isEmpty() || !QDir(folder).exists()) return CopyCheck::Unavailable;
    const QString path = QDir(folder).filePath(kLockName);
    // The default stale time stays: a zero stale time would let a reused process number keep
    // the lock for ever.
    auto lock = std::make_unique<QLockFile>(path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (lock->tryLock(0)) {
            heldLock() = std::move(lock);
            return CopyCheck::Alone;
        }
        // Failing to write a lock does not mean another copy runs; only one somebody holds does.
        if (lock->error() != QLockFile::LockFailedError) return CopyCheck::Unavailable;
        if (attempt > 0) break;  // taken over, and somebody else was quicker
        switch (takeOverAbandoned(*lock, path)) {
        case LeftOver::Held: return CopyCheck::AnotherRunning;
        case LeftOver::CannotRemove: return CopyCheck::Unavailable;
        case LeftOver::Removed: break;
        }
    }
    return CopyCheck::AnotherRunning;
}

CopyCheck claimSingleCopy(const QStringList& folders) {
    for (const QString& folder : folders)
        if (const CopyCheck check = claimSingleCopy(folder); check != CopyCheck::Unavailable) return check;
    return CopyCheck::Unavailable;
}

void releaseSingleCopy() { heldLock().reset(); }

QStringList singleCopyFolders() {
    QStringList folders{QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)};
    // Qt gives no runtime folder when the one it would use belongs to somebody else.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty() && isPrivateFolder(cache)) folders << cache;
    return folders;
}

}  // namespace quenlith::app
