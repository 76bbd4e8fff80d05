#include "app/storeplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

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

// Once a run, on the error stream: the program goes on without keeping its date.
void sayUnusable(const QString& folder, const char* why) {
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr, "quenlith: the settings folder %s %s; the date of the last update reminder is not kept\n",
                 QFile::encodeName(folder).constData(), why);
}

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

    Step top;
    top.fd = Descriptor(::open(QFile::encodeName(configInfo.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!top.fd.isOpen() || ::fstat(top.fd.fd(), &top.seen) != 0) return std::nullopt;

    // A writer writes only in what is its own all the way: nothing it makes becomes another
    // user's problem, and no other user can redirect the way meanwhile.
    if (write && (top.seen.st_uid != ::geteuid() || !wayIsOurs(configInfo.path()))) {
        sayUnusable(storeFolder, "belongs to another user");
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
            if (write) sayUnusable(storeFolder, "cannot be made, or is reached through what is not its owner's");
            return std::nullopt;
        }
        parent = &steps[i];
    }
    if (write && !writableByUs(steps[1].seen)) {
        sayUnusable(storeFolder, "cannot be written");
        return std::nullopt;
    }

    Step file;
    const Found found = openStep(steps[1].fd.fd(), fileName, steps[1].seen.st_uid, Kind::File, file);
    if (found == Found::Refused || (found == Found::Nothing && !write)) return std::nullopt;
    return StorePlace{storeFolder + u'/' + fileName, fileName, std::move(steps[1].fd)};
}

void keepOwnerRights(const StorePlace& place) {
    Step file;
    if (openStep(place.folder.fd(), place.name, ::geteuid(), Kind::File, file) != Found::Good || file.throughLink) return;
    if ((file.seen.st_mode & 0600) != 0600) ::fchmod(file.fd.fd(), (file.seen.st_mode & 07777) | 0600);
}

bool isOddEntry(const Descriptor& folder, const QString& name) {
    struct stat entry {};
    if (::fstatat(folder.fd(), QFile::encodeName(name).constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0) return errno != ENOENT;
    return !S_ISREG(entry.st_mode);
}

}  // namespace quenlith::app
