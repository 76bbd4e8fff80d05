#pragma once
#include "app/descriptor.h"

#include <QString>

#include <optional>

namespace quenlith::app {

enum class StoreAccess { Read, Write };

// Where the settings file may be read or written: <config folder>/Quenlith/<file name>.
//
// Each step on the way is opened by descriptor and judged on what was opened: the config
// folder, the store's folder and the file, each reached through a link or not, must belong
// to the owner of the folder they sit in, links included (a user's dotfiles link to their
// own file is theirs; one to a system file, another user's file or a root folder is not).
// The file must be a regular file of a few kilobytes at most: a pipe, a device or a huge file
// is never opened for reading by Qt. Writing needs more: everything on the way is this
// process's own, so that nothing of another user's ends up ours (root run with a user's home
// writes nothing). Missing folders are made with owner rights whatever the umask.
struct StorePlace {
    QString file;       // the path Qt reads and writes, whose every step was judged
    QString name;       // the file's name in its folder
    Descriptor folder;  // the store's own folder, as judged
};
std::optional<StorePlace> findStorePlace(const QString& configFolder, const QString& fileName, StoreAccess access);

// After a write: the file Qt wrote keeps owner read and write rights whatever the umask
// was, so that the next start can write it again. A file reached through a link is left as
// its owner made it.
void keepOwnerRights(const StorePlace& place);

// After a write in the place failed (`lockTaken`: past its lock), says once on standard error
// which folder could not be written, and why where the file system tells (full, no free
// inodes, read-only, a path too long). Every failure to write, from finding the place on, is
// said this way, once for each folder.
void sayNotWritten(const StorePlace& place, bool lockTaken);

// Whether there is something other than a regular file (or nothing) at `name` in the folder.
bool isOddEntry(const Descriptor& folder, const QString& name);

}  // namespace quenlith::app
