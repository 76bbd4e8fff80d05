#include "app/settingsstore.h"

#include "app/stalelock.h"
#include "app/storeplace.h"
#include "seam/outside.h"

#include <QLockFile>
#include <QSettings>

#include <memory>
#include <new>
#include <optional>

namespace quenlith::app {
namespace {

const QString kSection = QStringLiteral("Settings");

// A date is a few dozen characters; a text far longer would make a file too large to read.
constexpr qsizetype kLongestText = 4096;

enum class Access { Read, Write };

// How long a write waits for another writer's lock before it counts as failed.
constexpr int kLockWaitMs = 500;

// Qt's writer waits for "<file>.lock" without limit. The lock is taken here first, within a
// bound, and let go just before Qt takes it: a lock nobody can take over (a folder, a lock of
// a process that does not let go) then costs this write, never the start.
bool lockCanBeTaken(const StorePlace& place) {
    const QString lockName = place.name + QStringLiteral(".lock");
    // Qt reads the owner out of an existing lock: a pipe in its place would hold that read.
    if (isOddEntry(place.folder, lockName)) return false;
    const QString lockFile = place.file + QStringLiteral(".lock");
    QLockFile lock(lockFile);
    if (lock.tryLock(0)) return true;
    // Qt takes over an abandoned lock only if it can open it for writing, and only by age when
    // its process number was reused: one rule for both of our locks instead.
    removeIfAbandoned(lockFile, lock.staleLockTime());
    return lock.tryLock(kLockWaitMs);
}

// Qt's own place for it, <settings folder>/Quenlith/<program>.conf, read afresh on every call;
// none when there is nothing to read, or nothing that may be read or written (see storeplace.h).
// A writer learns the place also when its lock could not be taken.
std::unique_ptr<QSettings> openStore(Access access, std::optional<StorePlace>* keep = nullptr) {
    const QString fileName = outside().programName() + QStringLiteral(".conf");
    std::optional<StorePlace> place = findStorePlace(
        outside().settingsFolder(), fileName, access == Access::Write ? StoreAccess::Write : StoreAccess::Read);
    const bool usable = place && (access == Access::Read || lockCanBeTaken(*place));
    std::unique_ptr<QSettings> store;
    if (usable) {
        store = std::make_unique<QSettings>(place->file, QSettings::IniFormat);
        store->beginGroup(kSection);
    }
    if (keep) *keep = std::move(place);
    return store;
}

// The value as Qt reads it. A value that is there but is not plain text
// gets a text of its own that is no date, so the reminder leaves it alone rather than take
// it for a first start and write over it.
QString storedText(const QSettings& store, const QString& key) {
    // Qt decodes an "@Variant(...)" value from the sizes written inside it: a damaged one can
    // ask for gigabytes, and Qt reports a failed allocation by throwing.
    QVariant value;
    try {
        value = store.value(key);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("@Variant");
    }
    if (value.typeId() == QMetaType::QString) return Unscramble(value.toString());
    if (!store.contains(key)) return {};
    return u'@' + QString::fromLatin1(value.isValid() ? value.metaType().name() : "Invalid");
}

}  // namespace

QString SettingsStore::ReadSetting(const QString& key) {
    const auto store = openStore(Access::Read);
    return store ? storedText(*store, Scramble(key)) : QString();
}

bool SettingsStore::WriteSetting(const QString& key, const QString& text) {
    if (text.size() > kLongestText) return false;
    std::optional<StorePlace> place;
    const auto store = openStore(Access::Write, &place);
    // A place that was not found has been named already.
    if (!store) {
        if (place) sayNotWritten(*place, false);
        return false;
    }
    store->setValue(Scramble(key), Scramble(text));
    store->sync();
    const bool written = store->status() == QSettings::NoError;
    if (written)
        keepOwnerRights(*place);
    else
        sayNotWritten(*place, true);
    return written;
}

}  // namespace quenlith::app
