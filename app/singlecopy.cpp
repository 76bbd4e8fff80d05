#include "app/singlecopy.h"

#include "seam/workarounds.h"
#include "app/stalelock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace quenlith::app {
namespace {

const QString kLockName = QStringLiteral("quenlith.lock");

std::unique_ptr<QLockFile>& heldLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

// The held lock's name as a signal handler can use it: written before it counts as there.
char lockFileName[4096];
volatile sig_atomic_t lockFileNamed = 0;

void nameHeldLock(const QString& path) {
    lockFileNamed = 0;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= qsizetype(sizeof lockFileName)) return;
    std::memcpy(lockFileName, name.constData(), size_t(name.size()) + 1);
    lockFileNamed = 1;
}

// Owned by this user and written by nobody else: a place another user cannot fill first.
bool isPrivateFolder(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.ownerId() == ::geteuid() &&
           !(info.permissions() & (QFile::WriteGroup | QFile::WriteOther));
}

// A process number, a program name and a host name, a line each, fit many times over.
constexpr off_t kLargestLock = 4096;

// Qt 6.4.2's QLockFile reads whatever lies at the lock's place whole, by name, when it cannot
// take the lock: a pipe there holds that read for ever, a link to /dev/zero never ends it. Only a small regular file of this user's (no link)
// is left to Qt; anything else is left alone, and the lock goes to the next place. The
// runtime folder is this user's own, so nobody else can swap something in after the look.
bool mayHoldALock(const QString& path) {
    if (!kQtWorkarounds) return true;
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0) return errno == ENOENT;
    if (S_ISREG(entry.st_mode) && entry.st_uid == ::geteuid() && entry.st_size <= kLargestLock) return true;
    std::fprintf(stderr, "quenlith: %s is not a lock file; it is left as it is and the single-copy lock goes elsewhere\n",
                 QFile::encodeName(path).constData());
    return false;
}

}  // namespace

CopyCheck claimSingleCopy(const QString& folder) {
    if (folder.isEmpty() || !QDir(folder).exists()) return CopyCheck::Unavailable;
    const QString path = QDir(folder).filePath(kLockName);
    // The default stale time stays: a zero stale time would let a reused process number keep
    // the lock for ever.
    auto lock = std::make_unique<QLockFile>(path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!mayHoldALock(path)) return CopyCheck::Unavailable;
        if (lock->tryLock(0)) {
            heldLock() = std::move(lock);
            nameHeldLock(path);
            return CopyCheck::Alone;
        }
        // Failing to write a lock does not mean another copy runs; only one somebody holds does.
        if (lock->error() != QLockFile::LockFailedError) return CopyCheck::Unavailable;
        if (attempt > 0) break;  // taken over, and somebody else was quicker
        switch (removeIfAbandoned(path, lock->staleLockTime())) {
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

void releaseSingleCopy() {
    lockFileNamed = 0;
    heldLock().reset();
}

const char* heldLockFileName() { return lockFileNamed ? lockFileName : ""; }

QStringList singleCopyFolders() {
    QStringList folders{QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)};
    // Qt gives no runtime folder when the one it would use belongs to somebody else.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty() && isPrivateFolder(cache)) folders << cache;
    return folders;
}

}  // namespace quenlith::app
