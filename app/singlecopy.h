#pragma once
#include <QString>
#include <QStringList>

namespace quenlith::app {

// The single-copy guard: a per-user lock file that only one running copy can hold.
enum class CopyCheck {
    Alone,           // this copy holds the lock
    AnotherRunning,  // a live copy holds it
    Unavailable,     // no lock could be made here (folder missing or unwritable, a left-over it cannot
                     // remove, something in the lock's place that is no lock file)
};

// Takes the lock in `folder` without waiting. A lock whose copy is gone is taken over,
// whatever its permission bits, as long as the folder lets us remove it. Anything in its place
// other than a small regular file of this user's (a pipe, a device, a link, a folder) is never
// opened and is left as it is; one line on standard error says so.
// The lock is held until releaseSingleCopy() or the end of the process.
CopyCheck claimSingleCopy(const QString& folder);
// Tries each folder in turn until one of them gives an answer other than Unavailable.
CopyCheck claimSingleCopy(const QStringList& folders);
void releaseSingleCopy();
// The held lock's file name, for a signal handler that ends the process itself; empty when
// no lock is held.
const char* heldLockFileName();

// The per-user places for the lock, best first: the runtime folder, which the system empties
// at log-out, then the user's own cache folder for when the runtime folder is unusable.
QStringList singleCopyFolders();

}  // namespace quenlith::app
