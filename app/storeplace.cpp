#include "app/storeplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace quenlith::app {
namespace {

// Far more than this program ever writes (a file of a few dozen bytes); Qt would read a
// larger file whole, and rewrite it whole on every write.
constexpr qint64 kLargestFile = 64 * 1024;

enum class Kind { Folder, File };
enum class Found { Nothing, Good, Refused };

struct Step {
    Descriptor fd;
    struct stat seen {};
    bool throughLink = false;
};

// Once for each folder, on the error stream: the program goes on without keeping its date.
void sayUnusable(const QString& folder, const QString& why) {
    static QString saidFor;
    if (saidFor == folder) return;
    saidFor = folder;
    std::fprintf(stderr, "quenlith: the settings folder %s %s; the date of the last update reminder is not kept\n",
                 QFile::encodeName(folder).constData(), why.toLocal8Bit().constData());
}

// What the file system tells of a write that failed in the folder open at `fd`; empty when
// it tells nothing.
QString fileSystemTrouble(int fd) {
    struct statvfs space {};
    if (fd < 0 || ::fstatvfs(fd, &space) != 0) return {};
    if (space.f_flag & ST_RDONLY) return QStringLiteral("is on a file system that is mounted read-only");
    if (space.f_bavail == 0) return QStringLiteral("is on a file system that is full");
    if (space.f_files != 0 && space.f_favail == 0) return QStringLiteral("is on a file system that has no free inodes");
    return {};
}

// Says the file system's trouble with the folder open at `fd` where it tells one, else `otherwise`.
void sayTroubleOr(const QString& folder, int fd, const QString& otherwise) {
    const QString trouble = fileSystemTrouble(fd);
    sayUnusable(folder, trouble.isEmpty() ? otherwise : trouble);
}

// Room for the store's file name after its folder's, and for Qt's lock and temporary file.
constexpr qsizetype kRoomForNames = 64;

// Opens `name` in the folder `parent` and judges what was opened: it, and the link that led
// there if there is one, belong to `owner`. A file is looked at before it is opened, so that
// no pipe or device is ever opened; a link swapped in after the look is not followed.
Found openStep(int parent, const QString& name, uid_t owner, Kind kind, Step& step) {
    const QByteArray entryName = QFile::encodeName(name);
    struct stat entry {};
    if (::fstatat(parent, entryName.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Found::Nothing : Found::Refused;
    const bool link = S_ISLNK(entry.st_mode);
    if (link && (entry.st_uid != owner || ::fstatat(parent, entryName.constData(), &entry, 0) != 0)) return Found::Refused;
    const bool fits = kind == Kind::Folder ? S_ISDIR(entry.st_mode)
                                           : S_ISREG(entry.st_mode) && entry.st_size <= kLargestFile;
    if (!fits || entry.st_uid != owner) return Found::Refused;
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (kind == Kind::Folder ? O_DIRECTORY : 0) | (link ? 0 : O_NOFOLLOW);
    step.fd = Descriptor(::openat(parent, entryName.constData(), flags));
    step.throughLink = link;
    if (!step.fd.isOpen() || ::fstat(step.fd.fd(), &step.seen) != 0) return Found::Refused;
    return sameFile(step.seen, entry) ? Found::Good : Found::Refused;
}

// A folder of our own, whatever the umask: mkdir's mode passes through the umask.
Found makeFolder(int parent, const QString& name, Step& step) {
    const QByteArray entryName = QFile::encodeName(name);
    if (::mkdirat(parent, entryName.constData(), 0700) != 0 && errno != EEXIST) return Found::Refused;
    const Found found = openStep(parent, name, ::geteuid(), Kind::Folder, step);
    if (found == Found::Good && (::fchmod(step.fd.fd(), 0700) != 0 || ::fstat(step.fd.fd(), &step.seen) != 0))
        return Found::Refused;
    return found;
}

// Writing in a folder is safe from other users only when no other user can change the way
// to it: every folder above belongs to us or to root.
bool wayIsOurs(const QString& folder) {
    QString walk = QFileInfo(folder).canonicalFilePath();
    if (walk.isEmpty()) return false;
    for (;;) {
        struct stat seen {};
        if (::stat(QFile::encodeName(walk).constData(), &seen) != 0) return false;
        if (seen.st_uid != 0 && seen.st_uid != ::geteuid()) return false;
        if (walk == u'/') return true;
        walk = QFileInfo(walk).path();
    }
}

// Why the folder that holds the settings folder could not be opened.
QString unreachable(const QString& config, int error) {
    // A name Qt could not read as text (a home of bytes that are no text in this locale)
    // reached it with stand-ins for those bytes, and names nothing on the disk.
    if (config.contains(QChar::ReplacementCharacter)) return QStringLiteral("has a name that is not text in this locale");
    return QStringLiteral("cannot be reached (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
}

bool writableByUs(const struct stat& folder) {
    return folder.st_uid == ::geteuid() && (folder.st_mode & S_IRWXU) == S_IRWXU;
}

}  // namespace

std::optional<StorePlace> findStorePlace(const QString& configFolder, const QString& fileName, StoreAccess access) {
    const bool write = access == StoreAccess::Write;
    const QString config = QDir::cleanPath(configFolder);
    const QFileInfo configInfo(config);
    if (!QDir::isAbsolutePath(config) || configInfo.fileName().isEmpty()) return std::nullopt;
    const QString storeFolder = config + QStringLiteral("/Quenlith");
    if (write && QFile::encodeName(storeFolder).size() + kRoomForNames >= PATH_MAX) {
        sayUnusable(storeFolder, QStringLiteral("has a path too long to write in"));
        return std::nullopt;
    }

    Step top;
    top.fd = Descriptor(::open(QFile::encodeName(configInfo.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!top.fd.isOpen() || ::fstat(top.fd.fd(), &top.seen) != 0) {
        if (write) sayUnusable(storeFolder, unreachable(config, errno));
        return std::nullopt;
    }

    // A writer writes only in what is its own all the way: nothing it makes becomes another
    // user's problem, and no other user can redirect the way meanwhile.
    if (write && (top.seen.st_uid != ::geteuid() || !wayIsOurs(configInfo.path()))) {
        sayUnusable(storeFolder, QStringLiteral("belongs to another user"));
        return std::nullopt;
    }
    // Each folder belongs to the owner of the one it sits in; a writer makes it when missing.
    Step steps[2];
    const QString names[2] = {configInfo.fileName(), QStringLiteral("Quenlith")};
    const Step* parent = &top;
    for (int i = 0; i < 2; ++i) {
        Found found = openStep(parent->fd.fd(), names[i], parent->seen.st_uid, Kind::Folder, steps[i]);
        if (found == Found::Nothing && !write) return std::nullopt;
        if (found == Found::Nothing) found = makeFolder(parent->fd.fd(), names[i], steps[i]);
        if (found != Found::Good) {
            if (!write) return std::nullopt;
            sayTroubleOr(storeFolder, parent->fd.fd(),
                         QStringLiteral("cannot be made, or is reached through what is not its owner's"));
            return std::nullopt;
        }
        parent = &steps[i];
    }
    if (write && !writableByUs(steps[1].seen)) {
        sayUnusable(storeFolder, QStringLiteral("cannot be written"));
        return std::nullopt;
    }

    Step file;
    const Found found = openStep(steps[1].fd.fd(), fileName, steps[1].seen.st_uid, Kind::File, file);
    if (found == Found::Refused && write)
        sayUnusable(storeFolder, QStringLiteral("holds something other than a small file of its owner's as ") + fileName);
    if (found == Found::Refused || (found == Found::Nothing && !write)) return std::nullopt;
    return StorePlace{storeFolder + u'/' + fileName, fileName, std::move(steps[1].fd)};
}

void keepOwnerRights(const StorePlace& place) {
    Step file;
    if (openStep(place.folder.fd(), place.name, ::geteuid(), Kind::File, file) != Found::Good || file.throughLink) return;
    if ((file.seen.st_mode & 0600) != 0600) ::fchmod(file.fd.fd(), (file.seen.st_mode & 07777) | 0600);
}

void sayNotWritten(const StorePlace& place, bool lockTaken) {
    sayTroubleOr(QFileInfo(place.file).path(), place.folder.fd(),
                 lockTaken ? QStringLiteral("could not be written") : QStringLiteral("holds a lock that cannot be taken"));
}

bool isOddEntry(const Descriptor& folder, const QString& name) {
    struct stat entry {};
    if (::fstatat(folder.fd(), QFile::encodeName(name).constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0) return errno != ENOENT;
    return !S_ISREG(entry.st_mode);
}

}  // namespace quenlith::app
