// The stored reminder date on its way in: the settings file as anybody may have left it,
// read through the settings store, unscrambled and read as a date by several locales.
//   - a value Qt reads as plain text reads as that text, unscrambled; any other value that
//     is there reads as a text that no locale reads as a date; no value reads as empty;
//   - any text the store writes over it reads back as the scrambler keeps it;
//   - a date read in a locale is written so that it reads back the same.
#include "app/datetext.h"
#include "app/scramble.h"
#include "app/settingsstore.h"
#include "fuzzcheck.h"
#include "seam/outside.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>

using namespace quenlith;
using namespace quenlith::app;
using quenlith::fuzz::require;

namespace {

const QString kKey = QStringLiteral("Duration");

const QStringList& locales() {
    static const QStringList names = {QStringLiteral("en_US"), QStringLiteral("de_DE"), QStringLiteral("ar_EG"),
                                      QStringLiteral("ja_JP"), QStringLiteral("fa_IR"), QStringLiteral("hr_HR")};
    return names;
}

// The store's one door to the world: a settings folder of its own for each input, as Qt
// keeps every settings file it has read in a cache keyed by its name and checks it only by
// size and time. Qt's writer flushes each file to the disk, which a folder in memory makes
// a hundred times faster.
class FuzzOutside final : public Outside {
public:
    QString freshFolder() {
        static QTemporaryDir root(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/quenlith-fuzz-XXXXXX")
                                                                            : QDir::tempPath() + QStringLiteral("/quenlith-fuzz-XXXXXX"));
        static quint64 count = 0;
        folder_ = root.filePath(QString::number(++count));
        return folder_;
    }

    QDateTime localNow() override { return QDateTime::currentDateTime(); }
    qint64 elapsedMs() override { return 0; }
    double nextRandom() override { return 0; }
    void seedRandom() override {}
    MessageAnswer showMessage(const MessageRequest&) override { return MessageAnswer::No; }
    BrowserStart openInBrowser(const QString&) override { return BrowserStart::Started; }
    void endProcess() override { std::abort(); }
    void endProcessBySignal(int) override { std::abort(); }
    QString settingsFolder() override { return folder_; }
    QString programName() override { return QStringLiteral("quenlith"); }

private:
    QString folder_;
};

FuzzOutside& world() {
    static FuzzOutside outside;
    static ScopedOutside installed(outside);
    return outside;
}

bool readsAsADateSomewhere(const QString& text) {
    for (const QString& name : locales()) {
        QLocale::setDefault(QLocale(name));
        if (fromDateText(text).isValid()) return true;
    }
    return false;
}

void readsWhatQtReads(const QString& file, const QString& read) {
    QSettings qt(file, QSettings::IniFormat);
    const QString key = QStringLiteral("Settings/") + Scramble(kKey);
    const QVariant value = qt.value(key);
    if (value.typeId() == QMetaType::QString) require(read == Unscramble(value.toString()), "plain text reads as Qt reads it");
    else if (qt.contains(key)) require(!read.isEmpty() && !readsAsADateSomewhere(read), "a value that is not plain text is no date");
    else require(read.isEmpty(), "no value reads as empty");
}

void readsAsADate(const QString& text) {
    for (const QString& name : locales()) {
        QLocale::setDefault(QLocale(name));
        const QDateTime when = fromDateText(text);
        if (!when.isValid() || when.date().year() < 1 || when.date().year() > 9999) continue;
        const QDateTime again = fromDateText(Unscramble(Scramble(toDateText(when))));
        require(again.date() == when.date() && again.time().hour() == when.time().hour() &&
                    again.time().minute() == when.time().minute() && again.time().second() == when.time().second(),
                "a date read is written so that it reads back the same");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString folder = world().freshFolder();
    const QString file = folder + QStringLiteral("/Quenlith/quenlith.conf");
    {
        require(QDir().mkpath(folder + QStringLiteral("/Quenlith")), "the settings folder could not be made");
        QFile out(file);
        require(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size(), "the input could not be written");
    }
    const QString read = SettingsStore::ReadSetting(kKey);
    readsWhatQtReads(file, read);
    readsAsADate(read);

    // The same bytes taken as single-byte codes, written over whatever the file held, and
    // into an empty store.
    const QString text = QString::fromLatin1(bytes);
    const bool fits = text.size() <= 4096;
    if (SettingsStore::WriteSetting(kKey, text))
        require(fits && SettingsStore::ReadSetting(kKey) == Unscramble(Scramble(text)), "reads back what the store wrote");
    QDir(folder).removeRecursively();
    require(SettingsStore::WriteSetting(kKey, text) == fits, "an empty store takes any text of single-byte codes that fits");
    if (fits) require(SettingsStore::ReadSetting(kKey) == Unscramble(Scramble(text)), "reads back what the store wrote");
    QDir(folder).removeRecursively();
    return 0;
}
