// The settings store with its scrambler, the locale date text, and the update reminder that
// keeps its date there. Every test gets a settings folder of its own.
#include "app/datetext.h"
#include "app/qtoutside.h"
#include "app/settingsstore.h"
#include "app/updatereminder.h"
#include "links/links.h"
#include "errorstream.h"
#include "recordingoutside.h"
#include "testmain.h"

#include <QAccessible>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <ctime>

using namespace quenlith;
using namespace quenlith::app;
using testing::RecordingOutside;

namespace {

const QString kQuestion =
    QStringLiteral("There maybe an update to this software available\rDo you want to check for an update?");

QString storedDate() { return SettingsStore::ReadSetting(QStringLiteral("Duration")); }
void storeDate(const QDateTime& when) { QVERIFY(SettingsStore::WriteSetting(QStringLiteral("Duration"), toDateText(when))); }

QDateTime at(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& contents) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// What lies at a path, links and all, without opening it: the kind of entry, where a link
// points, the device a node stands for, and a regular file's bytes.
QString describe(const QString& path) {
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0) return QStringLiteral("nothing");
    QString text = QString::number(entry.st_mode & S_IFMT, 8);
    if (S_ISLNK(entry.st_mode)) return text + QStringLiteral(" -> ") + QFile::symLinkTarget(path) + u' ' + describe(QFile::symLinkTarget(path));
    if (S_ISCHR(entry.st_mode)) text += QStringLiteral(" device %1:%2").arg(major(entry.st_rdev)).arg(minor(entry.st_rdev));
    if (S_ISREG(entry.st_mode)) text += u' ' + QString::fromLatin1(contentsOf(path).toBase64());
    return text;
}

// A private character device standing for what the system's own (null 1:3, zero 1:5) does.
bool makeDeviceNode(const QString& path, unsigned minorNumber) {
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, minorNumber)) == 0;
}

// The time zone of the process for one scope; Qt reads it afresh at each conversion.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const QByteArray& zone) : had_(qEnvironmentVariableIsSet("TZ")), kept_(qgetenv("TZ")) {
        if (!zone.isEmpty()) qputenv("TZ", zone);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (had_) qputenv("TZ", kept_);
        else qunsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool had_;
    QByteArray kept_;
};

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<RecordingOutside> world_;

    QString storePath() const { return folder_->filePath(QStringLiteral("Quenlith/quenlith.conf")); }
    QString updatePage() const { return links::linkAddress(links::LinkTarget::UpdatePage); }

    // Swaps the store's folder for a plain file of the same name: nothing can be written.
    void breakStore() {
        QVERIFY(QDir(folder_->path()).rename(QStringLiteral("Quenlith"), QStringLiteral("Quenlith.kept")));
        writeFile(folder_->filePath(QStringLiteral("Quenlith")), "in the way");
    }
    void mendStore() {
        QVERIFY(QFile::remove(folder_->filePath(QStringLiteral("Quenlith"))));
        QVERIFY(QDir(folder_->path()).rename(QStringLiteral("Quenlith.kept"), QStringLiteral("Quenlith")));
    }

private Q_SLOTS:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        world_ = std::make_unique<RecordingOutside>();
        world_->setSettingsFolder(folder_->path());
        world_->setLocalNow(at(2026, 12, 15, 12, 0));
        // What start-up sets; the store must not go by it.
        QCoreApplication::setApplicationName(QStringLiteral("Quenlith"));
    }
    void cleanup() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString problems = world_->problems();
        world_.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // --- scrambler ---

    void scramble_shiftsWithinOneByteCodes_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("scrambled");
        QTest::addColumn<QString>("unscrambled");
        QTest::newRow("empty") << QString() << QString() << QString();
        QTest::newRow("key: letters only, no / or \\") << "Duration" << "Izwfynts" << "Duration";
        QTest::newRow("lowest codes") << QStringLiteral("\x00\x01 ").append(QChar(0)) << QStringLiteral("\x05\x06%\x05")
                                      << QStringLiteral("\x00\x01 ").append(QChar(0));
        QTest::newRow("highest kept code") << QString(QChar(250)) << QString(QChar(255)) << QString(QChar(250));
        QTest::newRow("pushed past 255 is left out")
            << QStringLiteral("a") + QChar(251) + QChar(255) + u'b' << "fg" << "ab";
        QTest::newRow("no single-byte code is left out") << QString::fromUtf8("a€ b😀") << "f%g" << "a b";
    }
    void scramble_shiftsWithinOneByteCodes() {
        QFETCH(QString, plain);
        QFETCH(QString, scrambled);
        QFETCH(QString, unscrambled);
        QCOMPARE(Scramble(plain), scrambled);
        QCOMPARE(Unscramble(scrambled), unscrambled);
    }

    // Text that was never scrambled: codes below the offset, and beyond one byte, are left out.
    void unscramble_dropsWhatScrambleCannotHaveMade() {
        const QString stray = QStringLiteral("\x01\x04\x05") + u'F' + QChar(0) + QChar(0x100) + QChar(0x104);
        QCOMPARE(Unscramble(stray), QStringLiteral("\x00").append(u'A'));
    }

    // --- store ---

    void store_keepsTextScrambledUnderTheProgramsName_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("date text") << "12/15/2026 11:59:58 PM";
        QTest::newRow("INI punctuation") << "@a;b,c=d\"e\\f[g]h#i %20";
        QTest::newRow("control characters") << QStringLiteral("\x01\t\r\n\x1b end");
        QTest::newRow("highest codes") << QString(QChar(0xa0)) + QChar(0xd6) + QChar(250);
        QTest::newRow("the longest text kept") << QString(4096, u'7');
        // Texts whose scrambled form the file's syntax would take for something else.
        QTest::newRow("stored as an @ form") << Unscramble(QStringLiteral("@Invalid()"));
        QTest::newRow("stored as a list, with blanks around") << Unscramble(QStringLiteral(" mjqqt, |twqi\t "));
        QTest::newRow("stored with quotes and escapes") << Unscramble(QStringLiteral("\"a\" \\x41\\\"; c"));
    }
    void store_keepsTextScrambledUnderTheProgramsName() {
        QFETCH(QString, text);
        QCOMPARE(storedDate(), QString());
        QVERIFY(SettingsStore::WriteSetting(QStringLiteral("Duration"), QStringLiteral("first")));
        QVERIFY(SettingsStore::WriteSetting(QStringLiteral("Duration"), text));
        QCOMPARE(storedDate(), text);

        // Named after the executable, not the application name; neither key nor value in plain.
        const QByteArray file = contentsOf(storePath());
        QVERIFY(file.startsWith("[Settings]\n"));
        QVERIFY(!file.contains("Duration"));
        if (text.size() > 4) QVERIFY(!file.contains(text.toUtf8().left(12)));
        QCOMPARE(QDir(folder_->filePath(QStringLiteral("Quenlith"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("quenlith.conf")});
    }

    void store_renamedProgramStartsEmpty() {
        storeDate(at(2026, 1, 1, 9, 0));
        world_->setProgramName(QStringLiteral("quenlith-copy"));
        QCOMPARE(storedDate(), QString());
        world_->setProgramName(QStringLiteral("quenlith"));
        QCOMPARE(fromDateText(storedDate()), at(2026, 1, 1, 9, 0));
    }

    void store_isNamedAfterTheRunningExecutable() {
        QCOMPARE(QtOutside().programName(), QStringLiteral("test_settings"));
    }

    void store_unwritableFailsQuietlyAndTheStartGoesOn_data() {
        QTest::addColumn<QString>("blocker");  // a plain file where a folder would have to be
        QTest::addColumn<QString>("settingsFolder");
        QTest::newRow("store's own folder is a file") << "Quenlith" << "";
        QTest::newRow("settings folder cannot be created") << "config" << "config/deeper";
    }
    void store_unwritableFailsQuietlyAndTheStartGoesOn() {
        QFETCH(QString, blocker);
        QFETCH(QString, settingsFolder);
        writeFile(folder_->filePath(blocker), "not a folder");
        if (!settingsFolder.isEmpty()) world_->setSettingsFolder(folder_->filePath(settingsFolder));

        QVERIFY(!SettingsStore::WriteSetting(QStringLiteral("Duration"), QStringLiteral("x")));
        QCOMPARE(storedDate(), QString());
        UpdateReminder();  // tries to note the first start, fails, returns
        QVERIFY(world_->shownMessages.isEmpty());
        QVERIFY(world_->openedAddresses.isEmpty());
        QCOMPARE(contentsOf(folder_->filePath(blocker)), QByteArray("not a folder"));
    }

    // A write that fails is said once on standard error, naming the store's folder and, where
    // the file system tells, why; the date stored before stays. (A full or read-only file
    // system is a row of the hostile display test: it needs a mount of its own.)
    void store_failedWriteIsSaidOnceNamingTheFolder_data() {
        QTest::addColumn<QString>("settingsFolder");  // under the test's folder
        QTest::addColumn<QString>("blocker");         // made there after a first write: a file, or a folder ("/")
        QTest::addColumn<QString>("why");
        // A settings folder of 4075 characters: the store's file would pass the longest path.
        QTest::newRow("a path too long") << "deep" << "" << "has a path too long to write in";
        QTest::newRow("a home whose name is no text") << QStringLiteral("home\uFFFD/.config") << ""
                                                     << "has a name that is not text in this locale";
        QTest::newRow("a file where the store's folder goes") << "config" << "Quenlith"
                                                              << "cannot be made, or is reached through what is not its owner's";
        QTest::newRow("a folder where the store's lock goes") << "config" << "Quenlith/quenlith.conf.lock/"
                                                              << "holds a lock that cannot be taken";
    }
    void store_failedWriteIsSaidOnceNamingTheFolder() {
        QFETCH(QString, settingsFolder);
        QFETCH(QString, blocker);
        QFETCH(QString, why);
        QString config = folder_->filePath(settingsFolder);
        if (settingsFolder == u"deep") config += u'/' + QStringList(17, QString(240, u'd')).join(u'/').left(4074 - config.size());
        world_->setSettingsFolder(config);
        const bool kept = blocker.startsWith(u"Quenlith/");  // the store exists before it is blocked
        if (kept) QVERIFY(SettingsStore::WriteSetting(QStringLiteral("Duration"), QStringLiteral("kept")));
        if (blocker.endsWith(u'/'))
            QVERIFY(QDir().mkpath(config + u'/' + blocker));
        else if (!blocker.isEmpty())
            writeFile(config + u'/' + blocker, "not a folder");

        testing::CapturedErrors errors;
        QVERIFY(!SettingsStore::WriteSetting(QStringLiteral("Duration"), QStringLiteral("first")));
        QVERIFY(!SettingsStore::WriteSetting(QStringLiteral("Duration"), QStringLiteral("second")));
        const QString storeFolder = config + QStringLiteral("/Quenlith");
        const QString said = QString::fromLocal8Bit(errors.text());
        // The end first: QtTest shows only the start of a long text, all folder.
        QCOMPARE(said.right(150), QStringLiteral("quenlith: the settings folder %1 %2; the date of the last update reminder is not kept\n")
                     .arg(storeFolder, why).right(150));
        QCOMPARE(said,
                 QStringLiteral("quenlith: the settings folder %1 %2; the date of the last update reminder is not kept\n")
                     .arg(storeFolder, why));
        if (kept) QCOMPARE(storedDate(), QStringLiteral("kept"));
    }

    // A text too long for a file the store would read again is refused, and the value stays.
    void store_refusesATextTooLongToReadBack() {
        QVERIFY(SettingsStore::WriteSetting(QStringLiteral("Duration"), QStringLiteral("kept")));
        QVERIFY(!SettingsStore::WriteSetting(QStringLiteral("Duration"), QString(4097, u'7')));
        QCOMPARE(storedDate(), QStringLiteral("kept"));
    }

    // --- what the store leaves alone ---

    // Anything in the store's place but a regular file of sane size, reached through a link
    // or not: read as an empty store, never opened nor written, left exactly as it was, and
    // the reminder's start goes on as with a store that cannot be written.
    void store_leavesAnythingButASmallRegularFileAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a link to nothing") << "dangling link";
        QTest::newRow("a megabyte, with a date 40 days old in it") << "large file";
        QTest::newRow("a link to an endless device (root)") << "link to zero";
        QTest::newRow("a link to a device that takes anything (root)") << "link to null";
    }
    void store_leavesAnythingButASmallRegularFileAlone() {
        QFETCH(QString, kind);
        const QString path = storePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        const QString node = folder_->filePath(QStringLiteral("node"));
        if (kind.startsWith(QStringLiteral("link to ")) && !makeDeviceNode(node, kind.endsWith(QStringLiteral("zero")) ? 5 : 3))
            QSKIP("no device node can be made here (needs root)");
        if (kind == QStringLiteral("pipe")) QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == QStringLiteral("folder")) QVERIFY(QDir().mkdir(path));
        if (kind == QStringLiteral("dangling link")) QVERIFY(QFile::link(folder_->filePath(QStringLiteral("gone")), path));
        if (kind.startsWith(QStringLiteral("link to "))) QVERIFY(QFile::link(node, path));
        if (kind == QStringLiteral("large file")) {
            const QByteArray date = Scramble(toDateText(at(2026, 11, 5, 9, 0))).toLatin1();
            writeFile(path, "[Settings]\n" + Scramble(QStringLiteral("Duration")).toLatin1() + "=\"" + date + "\"\n" +
                                QByteArray(1 << 20, ';'));
        }
        const QString before = describe(path);

        QCOMPARE(storedDate(), QString());
        QVERIFY(!SettingsStore::WriteSetting(QStringLiteral("Duration"), QStringLiteral("x")));
        UpdateReminder();
        QVERIFY(world_->shownMessages.isEmpty());
        QCOMPARE(describe(path), before);
        QCOMPARE(QFileInfo::exists(folder_->filePath(QStringLiteral("gone"))), false);
    }

    // A link to a regular file is the store: read and written through, and still a link.
    void store_readsAndWritesThroughALinkToARegularFile() {
        const QString target = folder_->filePath(QStringLiteral("elsewhere/kept.conf"));
        writeFile(target, "[Settings]\n");
        QVERIFY(QDir().mkpath(QFileInfo(storePath()).path()));
        QVERIFY(QFile::link(target, storePath()));
        storeDate(at(2026, 1, 1, 9, 0));
        QCOMPARE(fromDateText(storedDate()), at(2026, 1, 1, 9, 0));
        QCOMPARE(QFileInfo(storePath()).symLinkTarget(), target);
        QVERIFY(contentsOf(target).startsWith("[Settings]\n"));
    }

    // Run by root with a user's home, or by a user whose files lead elsewhere: a link is
    // followed only to what belongs to the owner of the folder the link sits in, and nothing
    // is written unless every folder on the way is the writer's own. Whatever was planted
    // keeps its bytes, owner and mode, and nothing new appears in it.
    void store_neverWritesThroughWhatIsNotItsOwn_data() {
        QTest::addColumn<QString>("planted");
        QTest::newRow("the file a link to another user's file") << "file link";
        QTest::newRow("the store's folder a link to another user's folder") << "folder link";
        QTest::newRow("the store's folder another user's") << "folder";
        QTest::newRow("the settings folder another user's, no store folder yet") << "config";
    }
    void store_neverWritesThroughWhatIsNotItsOwn() {
        QFETCH(QString, planted);
        if (::geteuid() != 0) QSKIP("needs root, to make files of another user");
        const uid_t other = 65534;
        const QString theirs = folder_->filePath(QStringLiteral("theirs"));
        writeFile(theirs + QStringLiteral("/quenlith.conf"), "[Settings]\nIzwfynts=kept\n");
        QVERIFY(QFile::setPermissions(theirs + QStringLiteral("/quenlith.conf"), QFile::ReadOwner));
        const QString storeFolder = folder_->filePath(QStringLiteral("Quenlith"));
        if (planted == u"file link") {
            QVERIFY(QDir().mkpath(storeFolder));
            QVERIFY(QFile::link(theirs + QStringLiteral("/quenlith.conf"), storePath()));
        }
        if (planted == u"folder link") QVERIFY(QFile::link(theirs, storeFolder));
        if (planted == u"folder") QVERIFY(QDir().mkpath(storeFolder));
        for (const QString& path : {theirs, theirs + QStringLiteral("/quenlith.conf"), storeFolder})
            if (planted != u"config" || path != storeFolder) QCOMPARE(::lchown(QFile::encodeName(path).constData(), other, other), 0);
        if (planted == u"config") QCOMPARE(::chown(QFile::encodeName(folder_->path()).constData(), other, other), 0);
        auto look = [&] {
            QString seen;
            for (const QString& path : {theirs, theirs + QStringLiteral("/quenlith.conf"), storeFolder}) {
                struct stat entry {};
                ::lstat(QFile::encodeName(path).constData(), &entry);
                seen += QStringLiteral("%1 %2 %3; ").arg(entry.st_uid).arg(entry.st_mode, 0, 8).arg(describe(path));
            }
            return seen + QDir(theirs).entryList(QDir::AllEntries | QDir::Hidden).join(u' ');
        };
        const QString before = look();

        if (planted != u"folder") QCOMPARE(storedDate(), QString());
        QVERIFY(!SettingsStore::WriteSetting(QStringLiteral("Duration"), QStringLiteral("x")));
        UpdateReminder();
        QCOMPARE(look(), before);
        QVERIFY(world_->shownMessages.isEmpty());
    }

    // A folder or file the store makes is its owner's to write, whatever the umask it was
    // made under: the date is kept again by the next write.
    void store_keepsOwnerRightsWhateverTheUmask_data() {
        QTest::addColumn<int>("umask");
        QTest::newRow("0222") << 0222;
        QTest::newRow("0277") << 0277;
        QTest::newRow("0777") << 0777;
    }
    void store_keepsOwnerRightsWhateverTheUmask() {
        QFETCH(int, umask);
        const mode_t before = ::umask(mode_t(umask));
        const bool first = SettingsStore::WriteSetting(QStringLiteral("Duration"), QStringLiteral("one"));
        ::umask(before);
        QVERIFY(first);
        struct stat folder {};
        struct stat file {};
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(storePath()).path()).constData(), &folder), 0);
        QCOMPARE(::stat(QFile::encodeName(storePath()).constData(), &file), 0);
        QCOMPARE(folder.st_mode & 0777, mode_t(0700));
        QCOMPARE(file.st_mode & 0600, mode_t(0600));
        QVERIFY(SettingsStore::WriteSetting(QStringLiteral("Duration"), QStringLiteral("two")));
        QCOMPARE(storedDate(), QStringLiteral("two"));
    }

    // Qt waits for the store's lock without limit. A write waits only briefly for a lock it
    // cannot take, then fails and leaves the value as it was; a lock whose process is gone
    // is taken over, even one that Qt cannot open for writing (seen only when not root).
    void store_waitsForItsLockOnlyBriefly_data() {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<bool>("written");
        QTest::newRow("a folder in the lock's place") << "folder" << false;
        QTest::newRow("a pipe in the lock's place") << "pipe" << false;
        QTest::newRow("held by a running process") << "held" << false;
        QTest::newRow("left by a process long gone") << "stale" << true;
        QTest::newRow("left read-only by a process long gone") << "stale, read-only" << true;
    }
    void store_waitsForItsLockOnlyBriefly() {
        QFETCH(QString, lock);
        QFETCH(bool, written);
        QVERIFY(SettingsStore::WriteSetting(QStringLiteral("Duration"), QStringLiteral("before")));
        const QString lockPath = storePath() + QStringLiteral(".lock");
        QLockFile held(lockPath);
        if (lock == QStringLiteral("folder")) QVERIFY(QDir().mkdir(lockPath));
        if (lock == QStringLiteral("pipe")) QCOMPARE(::mkfifo(QFile::encodeName(lockPath).constData(), 0600), 0);
        if (lock == QStringLiteral("held")) QVERIFY(held.tryLock());
        if (lock.startsWith(QStringLiteral("stale")))
            writeFile(lockPath, "2147483646\nquenlith\n" + QSysInfo::machineHostName().toUtf8() + '\n');
        if (lock.endsWith(QStringLiteral("read-only"))) QVERIFY(QFile::setPermissions(lockPath, QFile::ReadOwner | QFile::ReadOther));

        QElapsedTimer waited;
        waited.start();
        QCOMPARE(SettingsStore::WriteSetting(QStringLiteral("Duration"), QStringLiteral("after")), written);
        QVERIFY2(waited.elapsed() < 5000, qPrintable(QStringLiteral("waited %1 ms").arg(waited.elapsed())));
        QCOMPARE(storedDate(), written ? QStringLiteral("after") : QStringLiteral("before"));
    }

    // The XDG rules say a relative XDG_CONFIG_HOME is to be ignored; Qt 6.4 passes it on.
    void store_relativeConfigHomeIsIgnored_data() {
        QTest::addColumn<QByteArray>("configHome");  // empty: not set
        QTest::addColumn<bool>("taken");
        QTest::newRow("relative") << QByteArray("config") << false;
        QTest::newRow("relative to here") << QByteArray("./config") << false;
        QTest::newRow("not set") << QByteArray() << false;
        QTest::newRow("absolute") << QByteArray("/absolute/config") << true;
    }
    void store_relativeConfigHomeIsIgnored() {
        QFETCH(QByteArray, configHome);
        QFETCH(bool, taken);
        const QByteArray kept = qgetenv("XDG_CONFIG_HOME");
        QStandardPaths::setTestModeEnabled(false);
        if (configHome.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", configHome);
        const QString folder = QtOutside().settingsFolder();
        qputenv("XDG_CONFIG_HOME", kept);
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(folder, taken ? QString::fromLatin1(configHome) : QDir::homePath() + QStringLiteral("/.config"));
    }

    // --- date text ---

    // Written the same in every locale, to the second and with no time zone.
    void dateText_isIsoInEveryLocale_data() {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"en_US", "de_DE", "ar_EG", "fa_IR", "he_IL", "ja_JP"}) QTest::newRow(locale) << locale;
    }
    void dateText_isIsoInEveryLocale() {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        const QString text = toDateText(at(2026, 12, 5, 23, 59, 58).addMSecs(640));
        QCOMPARE(text, QStringLiteral("2026-12-05T23:59:58"));
        QCOMPARE(Unscramble(Scramble(text)), text);
        QCOMPARE(fromDateText(text), at(2026, 12, 5, 23, 59, 58));
    }

    // Dates earlier versions wrote in the locale's general form, read after the user changed
    // locale: the current locale's rules first, then what most locales read in the text.
    void dateText_readsWhatEarlierVersionsWroteUnderAnyLocale_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");  // of the run that reads it
        QTest::addColumn<QDateTime>("when");
        const QDateTime october = at(2026, 10, 1, 10, 0), december = at(2026, 12, 5, 23, 59, 58);
        QTest::newRow("de_DE, read under de_DE") << "01.10.2026 10:00:00" << "de_DE" << october;
        QTest::newRow("de_DE, read under en_US") << "01.10.2026 10:00:00" << "en_US" << october;
        QTest::newRow("de_DE, read under C") << "01.10.2026 10:00:00" << "C" << october;
        QTest::newRow("de_DE, read under fa_IR") << "01.10.2026 10:00:00" << "fa_IR" << october;
        QTest::newRow("en_US, read under de_DE") << "12/5/2026 11:59:58 PM" << "de_DE" << december;
        QTest::newRow("en_US, read under he_IL") << "10/1/2026 10:00:00 AM" << "he_IL" << october;
        QTest::newRow("C, read under he_IL") << "1 Oct 2026 10:00:00" << "he_IL" << october;
        QTest::newRow("hr_HR, read under en_US") << "05. 12. 2026. 23:59:58" << "en_US" << december;
        QTest::newRow("ISO (ar_EG, ja_JP), read under he_IL") << "2026-10-01T10:00:00" << "he_IL" << october;
    }
    void dateText_readsWhatEarlierVersionsWroteUnderAnyLocale() {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(QDateTime, when);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(fromDateText(text), when);
    }

    // Every locale's text as earlier versions wrote it reads back under that locale, and
    // under others as the same date, or, where locales write day and month alike in opposite
    // order, with the two swapped: never as another date, never as none.
    void dateText_earlierTextOfEveryLocaleReadsBack() {
        // A day that could be a month, in the morning; one that could not, late at night.
        const QList<QDateTime> moments{at(2026, 10, 1, 10, 0), at(2026, 12, 25, 23, 59, 58)};
        QHash<QString, QDateTime> written;  // the text, and what it was written for
        for (const QLocale& writer : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            QLocale::setDefault(writer);
            for (const QDateTime& when : moments) {
                const QString text = toGeneralDateText(when, writer);
                // Where the locale's text did not come back whole, earlier versions wrote ISO.
                if (Unscramble(Scramble(text)) == text && fromDateText(text) == when) written.insert(text, when);
            }
        }
        QStringList broken;
        for (const char* reader : {"en_US", "he_IL"}) {
            QLocale::setDefault(QLocale(QString::fromLatin1(reader)));
            for (auto text = written.cbegin(); text != written.cend(); ++text) {
                const QDateTime when = *text, read = fromDateText(text.key());
                const QDate swapped(when.date().year(), when.date().day(), when.date().month());
                if (read == when || (read.date() == swapped && read.time() == when.time())) continue;
                broken << text.key() + QStringLiteral(" under ") + QString::fromLatin1(reader) + QStringLiteral(": ") +
                              read.toString(Qt::ISODate);
            }
        }
        QVERIFY2(!written.isEmpty() && broken.isEmpty(), qPrintable(broken.join(u'\n')));
    }

    // A time the clock skipped (it was written under another time zone) reads as the clock
    // shows it past the jump, so the date still counts.
    void dateText_timeInTheSpringForwardGapReadsPastTheJump_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("when");  // in the zone of the reading run
        QTest::newRow("ISO, in the gap") << "2026-03-29T02:30:00" << "en_US" << at(2026, 3, 29, 3, 30);
        QTest::newRow("de_DE, in the gap, read under de_DE") << "29.03.2026 02:30:00" << "de_DE" << at(2026, 3, 29, 3, 30);
        QTest::newRow("de_DE, in the gap, read under en_US") << "29.03.2026 02:30:00" << "en_US" << at(2026, 3, 29, 3, 30);
        QTest::newRow("ISO, just past the gap") << "2026-03-29T03:00:00" << "en_US" << at(2026, 3, 29, 3, 0);
        QTest::newRow("ISO, the hour that comes twice") << "2026-10-25T02:30:00" << "en_US" << at(2026, 10, 25, 2, 30);
    }
    void dateText_timeInTheSpringForwardGapReadsPastTheJump() {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(QDateTime, when);
        if (!QTimeZone(QByteArrayLiteral("Europe/Berlin")).isValid()) QSKIP("no time zone data (tzdata)");
        const ScopedTimeZone berlin("Europe/Berlin");
        QLocale::setDefault(QLocale(locale));
        const QDateTime read = fromDateText(text);
        QVERIFY(read.isValid());
        QCOMPARE(read.date(), when.date());
        QCOMPARE(read.time(), when.time());
    }

    void dateText_notADateIsInvalid_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "hello";
        QTest::newRow("no such day") << "2/30/2026 10:00:00 AM";
        QTest::newRow("date without time") << "12/15/2026";
        QTest::newRow("digits enough, but no date") << "1234 5678 9012";
        QTest::newRow("time before date") << "10:00:00 01.10.2026";
    }
    void dateText_notADateIsInvalid() {
        QFETCH(QString, text);
        QVERIFY(!fromDateText(text).isValid());
    }

    // --- update reminder ---

    void reminder_firstStartNotesTheDateAndAsksNothing() {
        world_->setLocalNow(at(2026, 3, 4, 7, 26, 31));
        UpdateReminder();
        QVERIFY(world_->shownMessages.isEmpty());
        QCOMPARE(storedDate(), QStringLiteral("2026-03-04T07:26:31"));
    }

    void reminder_asksOnlyPastFourteenCalendarDays_data() {
        QTest::addColumn<QDateTime>("stored");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("asks");
        const QDateTime noon = at(2026, 12, 15, 12, 0);
        QTest::newRow("15 days ago") << noon.addDays(-15) << noon << true;
        QTest::newRow("14 days ago") << noon.addDays(-14) << noon << false;
        QTest::newRow("same day") << noon << noon << false;
        QTest::newRow("14 days ahead") << noon.addDays(14) << noon << false;
        QTest::newRow("15 days ahead (clock set back)") << noon.addDays(15) << noon << true;
        QTest::newRow("23:59, then 00:01 fifteen days on") << at(2026, 12, 1, 23, 59) << at(2026, 12, 16, 0, 1) << true;
        QTest::newRow("00:01, then 23:59 fourteen days on") << at(2026, 12, 1, 0, 1) << at(2026, 12, 15, 23, 59) << false;
        QTest::newRow("across the year") << at(2026, 12, 20, 8, 0) << at(2027, 1, 4, 8, 0) << true;
    }
    void reminder_asksOnlyPastFourteenCalendarDays() {
        QFETCH(QDateTime, stored);
        QFETCH(QDateTime, now);
        QFETCH(bool, asks);
        storeDate(stored);
        const QString before = storedDate();
        world_->setLocalNow(now);
        if (asks) world_->expectMessage(kQuestion, MessageAnswer::No);

        UpdateReminder();
        QCOMPARE(world_->shownMessages.size(), asks ? 1 : 0);
        QCOMPARE(storedDate(), asks ? toDateText(now) : before);
        QVERIFY(world_->openedAddresses.isEmpty());
    }

    // The reminder's date outlives a change of locale or time zone: the question comes on
    // the 15th day after the date written, not before, and never stops coming.
    void reminder_countsADateWrittenUnderAnotherLocaleOrZone_data() {
        QTest::addColumn<QString>("stored");  // as the earlier run wrote it
        QTest::addColumn<QString>("locale");  // of this run
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("asks");
        QTest::newRow("de_DE, under en_US 14 days on") << "01.10.2026 10:00:00" << "en_US" << QByteArray() << at(2026, 10, 15, 23, 0) << false;
        QTest::newRow("de_DE, under en_US 15 days on") << "01.10.2026 10:00:00" << "en_US" << QByteArray() << at(2026, 10, 16, 0, 1) << true;
        QTest::newRow("en_US, under he_IL 15 days on") << "10/1/2026 10:00:00 AM" << "he_IL" << QByteArray() << at(2026, 10, 16, 9, 0) << true;
        QTest::newRow("in the gap, 14 days on") << "2026-03-29T02:30:00" << "de_DE" << QByteArray("Europe/Berlin") << at(2026, 4, 12, 12, 0) << false;
        QTest::newRow("in the gap, 15 days on") << "2026-03-29T02:30:00" << "de_DE" << QByteArray("Europe/Berlin") << at(2026, 4, 13, 12, 0) << true;
    }
    void reminder_countsADateWrittenUnderAnotherLocaleOrZone() {
        QFETCH(QString, stored);
        QFETCH(QString, locale);
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        QFETCH(bool, asks);
        if (!zone.isEmpty() && !QTimeZone(zone).isValid()) QSKIP("no time zone data (tzdata)");
        QVERIFY(SettingsStore::WriteSetting(QStringLiteral("Duration"), stored));
        const ScopedTimeZone timeZone(zone);
        QLocale::setDefault(QLocale(locale));
        world_->setLocalNow(QDateTime(now.date(), now.time()));
        if (asks) world_->expectMessage(kQuestion, MessageAnswer::No);

        UpdateReminder();
        QCOMPARE(world_->shownMessages.size(), asks ? 1 : 0);
        QCOMPARE(storedDate(), asks ? toDateText(world_->localNow()) : stored);
    }

    void reminder_yesNotesTheAnswerTimeThenOpensTheUpdatePage() {
        storeDate(at(2026, 11, 1, 9, 0));
        const QDateTime answered = at(2026, 12, 15, 12, 1, 30);
        world_->expectMessage(kQuestion, MessageAnswer::Yes);
        world_->whileAsking = [&](const MessageRequest&) { world_->setLocalNow(answered); };
        QString storedWhenOpening;
        world_->whenOpening = [&](const QString&) { storedWhenOpening = storedDate(); };

        UpdateReminder();
        QCOMPARE(world_->shownMessages.size(), 1);
        const MessageRequest& question = world_->shownMessages.first();
        QCOMPARE(question.title, QStringLiteral("Quenlith"));
        QCOMPARE(question.icon, MessageRequest::Icon::Information);
        QCOMPARE(question.buttons, MessageRequest::Buttons::YesNo);
        QCOMPARE(world_->openedAddresses, QStringList{updatePage()});
        QCOMPARE(storedWhenOpening, toDateText(answered));
    }

    void reminder_noRenewsAndStaysQuietForFourteenDays() {
        storeDate(at(2026, 10, 1, 9, 0));
        world_->expectMessage(kQuestion, MessageAnswer::No);
        UpdateReminder();
        QVERIFY(world_->openedAddresses.isEmpty());
        QCOMPARE(storedDate(), toDateText(at(2026, 12, 15, 12, 0)));

        for (int day = 0; day <= 14; ++day) {
            world_->setLocalNow(at(2026, 12, 15, 23, 59).addDays(day));
            UpdateReminder();
        }
        QCOMPARE(world_->shownMessages.size(), 1);
        world_->setLocalNow(at(2026, 12, 30, 0, 0));
        world_->expectMessage(kQuestion, MessageAnswer::No);
        UpdateReminder();
        QCOMPARE(world_->shownMessages.size(), 2);
    }

    void reminder_damagedValueAsksAndWritesNothing_data() {
        QTest::addColumn<QByteArray>("value");  // as it stands in the file
        QTest::newRow("not a date") << QByteArray("mjqqt");  // "hello", scrambled
        QTest::newRow("never scrambled") << QByteArray("12/15/2026 11:59:58 PM");
        QTest::newRow("control characters") << QByteArray("\x06\x07\x1b[2J\\x1\\0");
        QTest::newRow("not valid UTF-8") << QByteArray("\xc3\x28\xff\xfe\x80 67");
        QTest::newRow("a lone quote") << QByteArray("\"");
        QTest::newRow("bytes in an @ form") << QByteArray("@ByteArray(mjqqt)");
        QTest::newRow("an unquoted comma (a list)") << QByteArray("mjqqt, |twqi");
        QTest::newRow("quoted, then a comma") << QByteArray("\"mjqqt\", |twqi");
        QTest::newRow("no value in an @ form") << QByteArray("@Invalid()");
        QTest::newRow("a typed value in an @ form") << QByteArray("@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x5\\0)");
        // Quoted, as a scrambled date may hold a ";" (a "6"), which would start a comment.
        QTest::newRow("a scrambled date as bytes")
            << Scramble(toDateText(at(2026, 1, 1, 9, 0))).toLatin1().prepend("\"@ByteArray(").append(")\"");
    }
    void reminder_damagedValueAsksAndWritesNothing() {
        QFETCH(QByteArray, value);
        const QByteArray file = "[Settings]\n" + Scramble(QStringLiteral("Duration")).toLatin1() + '=' + value + '\n';
        writeFile(storePath(), file);
        QVERIFY(!storedDate().isEmpty());

        for (int start = 0; start < 2; ++start) {
            world_->setLocalNow(at(2026, 12, 15, 12, 0).addDays(start * 400));
            UpdateReminder();
        }
        QVERIFY(world_->shownMessages.isEmpty());
        QVERIFY(world_->openedAddresses.isEmpty());
        QCOMPARE(contentsOf(storePath()), file);
    }

    void reminder_yesOpensThePageEvenWhenTheDateCannotBeKept() {
        storeDate(at(2026, 11, 1, 9, 0));
        world_->expectMessage(kQuestion, MessageAnswer::Yes);
        world_->whileAsking = [this](const MessageRequest&) { breakStore(); };
        UpdateReminder();
        QCOMPARE(world_->openedAddresses, QStringList{updatePage()});

        // The old date stayed, so the next start asks again.
        world_->whileAsking = {};
        mendStore();
        world_->expectMessage(kQuestion, MessageAnswer::No);
        UpdateReminder();
        QCOMPARE(world_->shownMessages.size(), 2);
    }

    // The real box the question comes in: the lone carriage return breaks the line just as a
    // newline would (the box takes the size of the same text broken by one), and Enter says Yes.
    // A screen reader gets the break as a line feed, so the two sentences stay two when spoken.
    void question_realBoxBreaksTheLineAndAnswersYesOnEnter() {
        MessageRequest question;
        question.title = QStringLiteral("Quenlith");
        question.text = kQuestion;
        question.buttons = MessageRequest::Buttons::YesNo;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QSize shown;
        QStringList spoken;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            icon = box->icon();
            shown = box->size();
            for (QLabel* label : box->findChildren<QLabel*>())
                if (!label->text().isEmpty()) spoken << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(QtOutside().showMessage(question), MessageAnswer::Yes);
        QCOMPARE(title, QStringLiteral("Quenlith"));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(spoken, QStringList{QString(kQuestion).replace(u'\r', u'\n')});

        QMessageBox brokenByNewline(QMessageBox::Information, question.title, QString(kQuestion).replace(u'\r', u'\n'),
                                    QMessageBox::Yes | QMessageBox::No);
        brokenByNewline.show();
        QVERIFY(QTest::qWaitForWindowExposed(&brokenByNewline));
        QCOMPARE(shown, brokenByNewline.size());
    }

    void reminder_renamedProgramBehavesAsOnAFirstStart() {
        storeDate(at(2026, 1, 1, 9, 0));
        world_->setProgramName(QStringLiteral("quenlith-copy"));
        UpdateReminder();
        QVERIFY(world_->shownMessages.isEmpty());
        QCOMPARE(storedDate(), toDateText(at(2026, 12, 15, 12, 0)));
    }
};

QUENLITH_TEST_MAIN(SettingsTest)
#include "test_settings.moc"
