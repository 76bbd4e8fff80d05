#include "app/settingsstore.h"

#include "app/initext.h"
#include "seam/outside.h"

#include <QFile>
#include <QSettings>

#include <memory>

namespace quenlith::app {
namespace {

const QString kSection = QStringLiteral("Settings");

// Qt files the store as <settings folder>/Quenlith/<program>.conf (Windows: the registry,
// HKEY_CURRENT_USER\Software\Quenlith\<program>), and reads it afresh on every call.
std::unique_ptr<QSettings> openStore() {
    const QString folder = outside().settingsFolder();
    if (!folder.isEmpty()) QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Quenlith"), outside().programName());
    // Only this program's own store: no organisation-wide or system-wide values behind it.
    store->setFallbacksEnabled(false);
    store->beginGroup(kSection);
    return store;
}

// The stored value as the text it is. In the INI file Qt would read an unquoted comma as a
// list, "@Invalid()" as no value and "@Variant(...)" as some other type, and the reminder
// would take the empty text it then got for a first start and write over the value.
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
// A store that is no file (the registry, the property lists of macOS) keeps types of its own:
// they come back as Qt's settings text would show them, so that no value reads as empty.
QString storedText(const QSettings& store, const QString& key) {
    const QVariant value = store.value(key);
    if (!value.isValid()) return store.contains(key) ? QStringLiteral("@Invalid()") : QString();
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}
#else
QString storedText(const QSettings& store, const QString& key) {
    QFile file(store.fileName());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return iniText(file.readAll(), kSection, key).value_or(QString());
}
#endif

}  // namespace

QString SettingsStore::ReadSetting(const QString& key) {
    return Unscramble(storedText(*openStore(), Scramble(key)));
}

bool SettingsStore::WriteSetting(const QString& key, const QString& text) {
    auto store = openStore();
    store->setValue(Scramble(key), Scramble(text));
    store->sync();
    return store->status() == QSettings::NoError;
}

}  // namespace quenlith::app
