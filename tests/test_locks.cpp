// The program's two locks, the single-copy guard's and the settings store's, judge a lock
// they cannot take by one rule: each case runs against both.
#include "app/settingsstore.h"
#include "app/singlecopy.h"
#include "app/stalelock.h"
#include "errorstream.h"
#include "recordingoutside.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace quenlith;
using testing::RecordingOutside;

namespace {

enum class Lock { SingleCopy, Settings };

const QString kKey = QStringLiteral("Duration");

}  // namespace

class LocksTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<RecordingOutside> world_;

    QString lockPath(Lock lock) const {
        return lock == Lock::SingleCopy ? folder_->filePath(QStringLiteral("quenlith.lock"))
                                        : folder_->filePath(QStringLiteral("config/Quenlith/quenlith.conf.lock"));
    }

private Q_SLOTS:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        world_ = std::make_unique<RecordingOutside>();
        world_->setSettingsFolder(folder_->filePath(QStringLiteral("config")));
    }
    void cleanup() {
        app::setWhileJudgingLock({});
        app::releaseSingleCopy();
        world_.reset();
    }

    // A lock that could not be taken at once: taken over when it was abandoned, kept when
    // somebody holds it. Read-only files are what a copy leaves under umask 0222; Qt alone
    // never takes those over, nor one whose process number now names another live process.
    void leftOverLock_oneRuleForBothLocks_data() {
        QTest::addColumn<int>("lock");
        QTest::addColumn<QByteArray>("entry");    // what the file records; null: a live holder makes it
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("heldMeanwhile");  // a live holder takes its place while it is judged
        QTest::addColumn<bool>("takenOver");
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        const QByteArray dead = "999999999\nquenlith\n" + host + "\n";
        const QByteArray reused = "1\nquenlith\n" + host + "\n";  // process 1 lives, and holds nothing
        // A live process of the very program the entry names (this one), holding nothing: only
        // the missing flock tells that it is not the holder.
        const QByteArray sameName = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                    QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
                                    host + '\n';
        struct Case {
            const char* name;
            QByteArray entry;
            bool readOnly;
            int ageSeconds;
            bool heldMeanwhile;
            bool takenOver;
        };
        const Case cases[] = {
            {"alive and ours", QByteArray(), false, 0, false, false},
            {"alive, read-only and a day old", QByteArray(), true, 86400, false, false},
            {"alive and not ours (a reused number)", reused, false, 0, false, true},
            {"a reused number, read-only, two hours old", reused, true, 7200, false, true},
            {"alive, the same program, holding nothing", sameName, false, 0, false, true},
            {"dead", dead, false, 0, false, true},
            {"dead, read-only", dead, true, 0, false, true},
            {"another machine's, fresh", "1\nquenlith\nelsewhere.example\n", false, 0, false, false},
            {"another machine's, two hours old", "1\nquenlith\nelsewhere.example\n", true, 7200, false, true},
            {"being made (no entry yet)", "", true, 0, false, false},
            {"empty and old", "", true, 3600, false, true},
            {"rewritten while we look", sameName, false, 0, true, false},
        };
        for (const Case& c : cases)
            for (Lock lock : {Lock::SingleCopy, Lock::Settings})
                QTest::addRow("%s, %s", lock == Lock::SingleCopy ? "single copy" : "settings", c.name)
                    << int(lock) << c.entry << c.readOnly << c.ageSeconds << c.heldMeanwhile << c.takenOver;
    }
    void leftOverLock_oneRuleForBothLocks() {
        QFETCH(int, lock);
        QFETCH(QByteArray, entry);
        QFETCH(bool, readOnly);
        QFETCH(int, ageSeconds);
        QFETCH(bool, heldMeanwhile);
        QFETCH(bool, takenOver);
        const Lock which = Lock(lock);
        const QString path = lockPath(which);
        if (which == Lock::Settings) QVERIFY(app::SettingsStore::WriteSetting(kKey, QStringLiteral("before")));

        QLockFile live(path);
        if (entry.isNull()) {
            QVERIFY(live.tryLock(0));
        } else {
            QFile left(path);
            QVERIFY(left.open(QIODevice::WriteOnly));
            left.write(entry);
            left.close();
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
        file.close();
        if (readOnly) QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        if (heldMeanwhile)
            app::setWhileJudgingLock([&] {
                QFile::remove(path);
                QVERIFY(live.tryLock(0));
            });

        QElapsedTimer waited;
        waited.start();
        if (which == Lock::SingleCopy) {
            QCOMPARE(app::claimSingleCopy(folder_->path()),
                     takenOver ? app::CopyCheck::Alone : app::CopyCheck::AnotherRunning);
        } else {
            QCOMPARE(app::SettingsStore::WriteSetting(kKey, QStringLiteral("after")), takenOver);
            QCOMPARE(app::SettingsStore::ReadSetting(kKey), takenOver ? QStringLiteral("after") : QStringLiteral("before"));
        }
        QVERIFY2(waited.elapsed() < 5000, qPrintable(QStringLiteral("waited %1 ms").arg(waited.elapsed())));
        // A live holder keeps its lock; a lock taken over is this copy's (the single copy's,
        // held), or gone again (the store's, let go after the write).
        if (live.isLocked()) QVERIFY(QFile::exists(path));
        if (takenOver && which == Lock::SingleCopy) QVERIFY(!QLockFile(path).tryLock(0));
        if (takenOver && which == Lock::Settings) QVERIFY(!QFile::exists(path));
    }

    // Something other than a lock in the single-copy lock's place is never opened (a pipe
    // would hold the start for ever, /dev/zero would fill the memory), is left as it was and
    // is named once; the lock goes to the next folder within a moment.
    void singleCopy_oddThingInThePlaceFallsBack_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("a pipe") << "fifo";
        QTest::newRow("a link to /dev/zero") << "devzero";
        QTest::newRow("a link to a pipe") << "linkedfifo";
        QTest::newRow("a link to a regular file") << "linkedfile";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a file larger than any lock") << "large";
    }
    void singleCopy_oddThingInThePlaceFallsBack() {
        QFETCH(QString, what);
        QVERIFY(QDir(folder_->path()).mkpath(QStringLiteral("first")));
        QVERIFY(QDir(folder_->path()).mkpath(QStringLiteral("second")));
        const QString first = folder_->filePath(QStringLiteral("first"));
        const QString second = folder_->filePath(QStringLiteral("second"));
        const QByteArray lock = QFile::encodeName(first + QStringLiteral("/quenlith.lock"));
        const QByteArray aside = QFile::encodeName(folder_->filePath(QStringLiteral("aside")));
        if (what == u"fifo") QCOMPARE(::mkfifo(lock.constData(), 0600), 0);
        if (what == u"devzero") QCOMPARE(::symlink("/dev/zero", lock.constData()), 0);
        if (what == u"linkedfifo") {
            QCOMPARE(::mkfifo(aside.constData(), 0600), 0);
            QCOMPARE(::symlink(aside.constData(), lock.constData()), 0);
        }
        if (what == u"linkedfile") {
            QFile target(QString::fromLocal8Bit(aside));
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write("999999999\nquenlith\nnowhere\n");
            target.close();
            QCOMPARE(::symlink(aside.constData(), lock.constData()), 0);
        }
        if (what == u"folder") QCOMPARE(::mkdir(lock.constData(), 0700), 0);
        if (what == u"large") {
            QFile large(QString::fromLocal8Bit(lock));
            QVERIFY(large.open(QIODevice::WriteOnly));
            large.write(QByteArray(1 << 20, '7'));
            large.close();
        }
        struct stat before {};
        QCOMPARE(::lstat(lock.constData(), &before), 0);

        testing::CapturedErrors errors;
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(app::claimSingleCopy(QStringList{first, second}), app::CopyCheck::Alone);
        QVERIFY2(waited.elapsed() < 1000, qPrintable(QStringLiteral("waited %1 ms").arg(waited.elapsed())));
        const QByteArray said = errors.text();
        QCOMPARE(said, "quenlith: " + lock +
                           " is not a lock file; it is left as it is and the single-copy lock goes elsewhere\n");
        QVERIFY(!QLockFile(second + QStringLiteral("/quenlith.lock")).tryLock(0));  // held here
        struct stat after {};
        QCOMPARE(::lstat(lock.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_size, before.st_size);
    }
};

QUENLITH_TEST_MAIN(LocksTest)
#include "test_locks.moc"
