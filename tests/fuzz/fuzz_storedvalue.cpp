// The stored reminder date on its way in: the settings file as anybody may have left it,
// read as text, unscrambled and read as a date by several locales.
//   - the reader finds the text Qt's own reading of the file finds wherever Qt reads plain
//     text (it differs only where Qt would make a list or a typed value of it, or decode a
//     serialised one);
//   - the same bytes taken as single-byte codes (as the scrambler writes them), written by Qt,
//     read back exactly; taken as UTF-8, they read back as Qt itself reads them back;
//   - a date read in a locale is written in that locale so that it reads back the same.
#include "app/datetext.h"
#include "app/initext.h"
#include "app/scramble.h"
#include "fuzzcheck.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

using namespace quenlith::app;
using quenlith::fuzz::require;

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kKey = QStringLiteral("Izwfynts");

// Qt keeps every settings file it has read in a cache keyed by its name and checks it only
// by size and time: each input gets a file name of its own. Qt's writer flushes each file to
// the disk, which a folder in memory makes a hundred times faster.
QString freshFile() {
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/quenlith-fuzz-XXXXXX")
                                                                          : QDir::tempPath() + QStringLiteral("/quenlith-fuzz-XXXXXX"));
    static quint64 count = 0;
    return folder.filePath(QStringLiteral("%1.ini").arg(++count));
}

void readsAsQtDoes(const QByteArray& file, const std::optional<QString>& text) {
    const QString path = freshFile();
    {
        QFile out(path);
        require(out.open(QIODevice::WriteOnly) && out.write(file) == file.size(), "the input could not be written");
    }
    const QVariant qt = QSettings(path, QSettings::IniFormat).value(kSection + u'/' + kKey);
    // A serialised value may itself be a text: Qt decodes it, the reader keeps the characters.
    const bool serialised = text && (text->startsWith(QStringLiteral("@Variant(")) || text->startsWith(QStringLiteral("@DateTime(")));
    if (qt.typeId() == QMetaType::QString && !serialised)
        require(text && *text == qt.toString(), "reads what Qt reads as text");
    QFile::remove(path);
}

QByteArray writtenByQt(const QString& value) {
    const QString path = freshFile();
    {
        QSettings store(path, QSettings::IniFormat);
        store.setValue(kSection + u'/' + kKey, value);
        store.sync();
    }
    QFile file(path);
    const QByteArray written = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.remove();
    return written;
}

// What the program writes: single-byte codes (the scrambler's), which must come back exactly.
void readsBackWhatTheProgramWrites(const QString& value) {
    const std::optional<QString> read = iniText(writtenByQt(value), kSection, kKey);
    require(read && *read == value, "reads back exactly the text Qt wrote");
}

// Any text: Qt's reading of its own file does not always give it back (a byte-order mark at
// the start of a stretch of text is dropped), so the reader must agree with that reading.
void readsWhatQtWritesAsQtDoes(const QString& value) {
    const QByteArray file = writtenByQt(value);
    readsAsQtDoes(file, iniText(file, kSection, kKey));
}

void readsAsADate(const QString& text) {
    static const QStringList locales = {QStringLiteral("en_US"), QStringLiteral("de_DE"), QStringLiteral("ar_EG"),
                                        QStringLiteral("ja_JP"), QStringLiteral("fa_IR"), QStringLiteral("hr_HR")};
    for (const QString& name : locales) {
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
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> text = iniText(file, kSection, kKey);
    readsAsQtDoes(file, text);
    readsBackWhatTheProgramWrites(QString::fromLatin1(file));
    if (size % 2) readsWhatQtWritesAsQtDoes(QString::fromUtf8(file));  // every other input: it is slow
    if (text) {
        const QString plain = Unscramble(*text);
        require(plain.size() <= text->size(), "unscrambling never lengthens a text");
        readsAsADate(plain);
    }
    return 0;
}
