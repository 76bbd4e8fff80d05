// Start-up and the way out, through the real windows and the program's own hooks: the order
// of the start-up steps, the single-copy guard, leaving from either window, Back, the final
// unload that shows nothing and ends once, and the end of the desktop session.
#include "app/datetext.h"
#include "app/desktopsession.h"
#include "app/endingsignals.h"
#include "app/fontwarmup.h"
#include "app/leaving.h"
#include "app/nodisplay.h"
#include "app/settingsstore.h"
#include "app/shutdown.h"
#include "app/singlecopy.h"
#include "app/startlimits.h"
#include "app/startup.h"
#include "recordingoutside.h"
#include "testmain.h"
#include "ui/widgets/clickablelabel.h"
#include "ui/windows/frmdisplay.h"
#include "ui/windows/frmmain.h"
#include "ui/windows/frmnagscreen2.h"
#include "ui/windows/hooks.h"
#include "ui/windows/loadedwindows.h"

#include <QDir>
#include <QFontDatabase>
#include <QElapsedTimer>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quenlith;
using testing::RecordingOutside;

namespace {

double forSymbol(int number) { return (number - 0.5) / 360; }

const QString kAlreadyRunning = QStringLiteral("Application is already running");

// Records which program windows are shown, in order.
class ShowRecorder : public QObject {
public:
    QStringList shown;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow()) shown << widget->objectName();
        return false;
    }
};

template <typename T>
QList<T*> windowsOfType() {
    QList<T*> found;
    for (const QPointer<QWidget>& window : ui::loadedWindows())
        if (auto* typed = qobject_cast<T*>(window.data())) found << typed;
    return found;
}

QStringList visibleWindows() {
    QStringList names;
    for (const QPointer<QWidget>& window : ui::loadedWindows())
        if (window && window->isVisible()) names << window->objectName();
    return names;
}

void processDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class LifecycleTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingOutside> world_;
    std::unique_ptr<QTemporaryDir> lockFolder_;
    ShowRecorder shows_;

    ui::frmMain* startUp() {
        world_->queueRandom({0.5});  // the banner choice
        if (!app::StartUp({lockFolder_->path()}, fontsReady())) return nullptr;
        const QList<ui::frmMain*> mains = windowsOfType<ui::frmMain>();
        return mains.size() == 1 ? mains.first() : nullptr;
    }

    // Marks in the journal the moment start-up waits for the fonts.
    std::function<void()> fontsReady() {
        return [this] { world_->journal << QStringLiteral("fonts"); };
    }

    // Clicks the picture and lets the pause run out at once.
    ui::frmDisplay* readingFrom(ui::frmMain* mainWindow, int symbol) {
        world_->queueRandom({forSymbol(symbol), 0.1});
        world_->setClockStep(3000);
        mainWindow->findChild<ui::ClickableLabel*>(QStringLiteral("picFindSabianSymbol"))->clicked();
        world_->setClockStep(0);
        return mainWindow->readingWindow();
    }

    // The closing screen's close box.
    void closeClosingScreen() {
        QVERIFY(app::closingScreen());
        app::closingScreen()->close();
    }

private Q_SLOTS:
    // A start under limits it cannot live with ends with one line naming the limit; the soft
    // limit on open files is raised first where the hard one lets it. (No thread to be had is
    // a row of the hostile display test: the limit on processes does not hold for root.)
    void startLimits_tooTightEndsWithOneLine_data() {
        QTest::addColumn<int>("resource");
        QTest::addColumn<qint64>("soft");
        QTest::addColumn<qint64>("hard");
        QTest::addColumn<QByteArray>("line");
        const qint64 unlimited = qint64(RLIM_INFINITY);
        QTest::newRow("8 open files") << int(RLIMIT_NOFILE) << qint64(8) << qint64(8)
                                      << QByteArray("quenlith: the limit on open files is 8; the program needs 16");
        QTest::newRow("15 open files") << int(RLIMIT_NOFILE) << qint64(15) << qint64(15)
                                       << QByteArray("quenlith: the limit on open files is 15; the program needs 16");
        QTest::newRow("16 open files") << int(RLIMIT_NOFILE) << qint64(16) << qint64(16) << QByteArray();
        QTest::newRow("8 open files, raised as far as it may go") << int(RLIMIT_NOFILE) << qint64(8) << qint64(1024)
                                                                  << QByteArray();
        QTest::newRow("100 MiB of address space") << int(RLIMIT_AS) << qint64(100) << unlimited
                                                  << QByteArray("quenlith: the limit on address space is 100 MiB; the program needs 256 MiB");
        QTest::newRow("256 MiB of address space") << int(RLIMIT_AS) << qint64(256) << unlimited << QByteArray();
    }
    void startLimits_tooTightEndsWithOneLine() {
        QFETCH(int, resource);
        QFETCH(qint64, soft);
        QFETCH(qint64, hard);
        QFETCH(QByteArray, line);
#if defined(__SANITIZE_ADDRESS__)
        if (resource == RLIMIT_AS) QSKIP("AddressSanitizer reserves more address space than any such limit leaves");
#endif
        // In a child of its own: the limits stay with it.
        int pipe[2];
        QCOMPARE(::pipe(pipe), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            const rlim_t scale = resource == RLIMIT_AS ? rlim_t(1) << 20 : 1;
            struct rlimit limit {rlim_t(soft) * scale, hard == qint64(RLIM_INFINITY) ? RLIM_INFINITY : rlim_t(hard) * scale};
            if (::setrlimit(resource, &limit) != 0) ::_exit(2);
            const std::string said = app::startLimitsLine();
            struct rlimit after {};
            ::getrlimit(RLIMIT_NOFILE, &after);
            const std::string report = said + '|' + std::to_string(after.rlim_cur);
            [[maybe_unused]] const ssize_t written = ::write(pipe[1], report.data(), report.size());
            ::_exit(0);
        }
        ::close(pipe[1]);
        QByteArray report;
        char buffer[512];
        for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) report.append(buffer, got);
        ::close(pipe[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const QList<QByteArray> parts = report.split('|');
        QCOMPARE(parts.value(0), line);
        if (resource == RLIMIT_NOFILE && line.isEmpty()) QVERIFY(parts.value(1).toLongLong() >= 16);
    }

    void init() {
        world_ = std::make_unique<RecordingOutside>();
        lockFolder_ = std::make_unique<QTemporaryDir>();
        world_->setSettingsFolder(lockFolder_->filePath(QStringLiteral("config")));  // an empty store each time
        shows_.shown.clear();
        qApp->installEventFilter(&shows_);
    }
    void cleanup() {
        qApp->removeEventFilter(&shows_);
        ui::setShuttingDown(true);  // tidy away without leave steps
        for (const QPointer<QWidget>& window : ui::loadedWindows()) delete window.data();
        app::resetForNextRun();
        app::releaseSingleCopy();
        ui::hooks() = {};
        const QString problems = world_->problems();
        world_.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void startUp_seedsThenShowsTheMainWindowThenChoosesTheBanner() {
        ui::frmMain* mainWindow = startUp();
        QVERIFY(mainWindow);
        QVERIFY(mainWindow->isVisible());
        QCOMPARE(world_->journal, (QStringList{"fonts", "seed", "random"}));
        QCOMPARE(shows_.shown, QStringList{"frmMain"});
    }

    void startUp_aDueReminderAsksBeforeAnyWindowExists() {
        const QString question = QStringLiteral("There maybe an update to this software available\r"
                                                "Do you want to check for an update?");
        QVERIFY(app::SettingsStore::WriteSetting(QStringLiteral("Duration"),
                                                 app::toDateText(world_->localNow().addDays(-15))));
        QStringList windowsWhileAsking{"not asked"};
        world_->whileAsking = [&](const MessageRequest&) {
            windowsWhileAsking.clear();
            for (const QPointer<QWidget>& window : ui::loadedWindows()) windowsWhileAsking << window->objectName();
        };
        world_->expectMessage(question, MessageAnswer::No);
        QVERIFY(startUp());
        QCOMPARE(windowsWhileAsking, QStringList{});
        QCOMPARE(world_->journal, (QStringList{"fonts", "seed", "message: " + question, "random"}));
        QCOMPARE(shows_.shown, QStringList{"frmMain"});
    }

    void startUp_secondCopyIsRefusedAndEnds() {
        QLockFile firstCopy(lockFolder_->filePath(QStringLiteral("quenlith.lock")));
        QVERIFY(firstCopy.tryLock(0));
        world_->expectMessage(kAlreadyRunning, MessageAnswer::Ok);
        QVERIFY(!app::StartUp({lockFolder_->path()}, fontsReady()));
        QCOMPARE(world_->journal, (QStringList{"fonts", "message: " + kAlreadyRunning, "end"}));
        const MessageRequest box = world_->shownMessages.value(0);
        QCOMPARE(box.title, QStringLiteral("Quenlith"));
        QCOMPARE(box.icon, MessageRequest::Icon::Information);
        QCOMPARE(box.buttons, MessageRequest::Buttons::Ok);
        QVERIFY(box.aboveAll);  // seen above the running copy's closing screen
        QVERIFY(ui::loadedWindows().isEmpty());
        QVERIFY(shows_.shown.isEmpty());
        QVERIFY(firstCopy.isLocked());  // the running copy's lock is untouched
    }

    // However it is told, or not told, the warm-up ends and leaves the faces listed.
    void fontWarmUp_endsWhateverItIsTold_data() {
        QTest::addColumn<int>("applicationMadeCalls");
        QTest::addColumn<int>("finishCalls");
        QTest::newRow("told, then waited for") << 1 << 1;
        QTest::newRow("never told") << 0 << 1;
        QTest::newRow("told twice, waited for twice") << 2 << 2;
        QTest::newRow("told, then only destroyed") << 1 << 0;
        QTest::newRow("only destroyed") << 0 << 0;
    }
    void fontWarmUp_endsWhateverItIsTold() {
        QFETCH(int, applicationMadeCalls);
        QFETCH(int, finishCalls);
        {
            app::FontWarmUp fonts;
            for (int i = 0; i < applicationMadeCalls; ++i) fonts.applicationMade();
            for (int i = 0; i < finishCalls; ++i) fonts.finish();
        }
        QVERIFY(!QFontDatabase::families().isEmpty());
    }

    void startUp_aLockThatCannotBeMadeIsSkipped_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("no folder at all") << QString();
        QTest::newRow("folder missing") << QStringLiteral("missing/runtime");
        QTest::newRow("folder is a file") << QStringLiteral("file");
    }
    void startUp_aLockThatCannotBeMadeIsSkipped() {
        QFETCH(QString, folder);
        QFile file(lockFolder_->filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString path = folder.isEmpty() ? QString() : lockFolder_->filePath(folder);
        QCOMPARE(app::claimSingleCopy(path), app::CopyCheck::Unavailable);
        world_->queueRandom({0.5});
        QVERIFY(app::StartUp({path}));
        QCOMPARE(visibleWindows(), QStringList{"frmMain"});
    }

    // What a copy that ended without its way out leaves behind, and whether the next start
    // takes it over. Read-only files are what a copy leaves under umask 0222 or 0277; Qt alone
    // never takes those over (for root, whom permission bits do not stop, it does).
    void singleCopy_aLeftOverLockIsTakenOverOnlyWhenNobodyHoldsIt_data() {
        QTest::addColumn<QByteArray>("entry");  // the process number and program the file names
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<int>("expected");
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        const QByteArray gone = "999999999\nquenlith\n" + host + "\n";
        const int alone = int(app::CopyCheck::Alone);
        QTest::newRow("process gone") << gone << false << 0 << alone;
        QTest::newRow("process gone, read-only") << gone << true << 0 << alone;
        // A reused number: a live process, but not one that holds the lock.
        QTest::newRow("number reused, read-only") << "1\ninit\n" + host + "\n" << true << 0 << alone;
        // Nothing written yet: a copy is making it right now, unless it is old.
        QTest::newRow("being made, read-only") << QByteArray() << true << 0 << int(app::CopyCheck::AnotherRunning);
        QTest::newRow("empty and old, read-only") << QByteArray() << true << 3600 << alone;
    }
    void singleCopy_aLeftOverLockIsTakenOverOnlyWhenNobodyHoldsIt() {
        QFETCH(QByteArray, entry);
        QFETCH(bool, readOnly);
        QFETCH(int, ageSeconds);
        QFETCH(int, expected);
        QFile stale(lockFolder_->filePath(QStringLiteral("quenlith.lock")));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(entry);
        stale.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
        stale.close();
        if (readOnly) QVERIFY(stale.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QCOMPARE(int(app::claimSingleCopy(lockFolder_->path())), expected);
        if (expected == int(app::CopyCheck::Alone)) {
            // Now this copy's: the next one is refused.
            QLockFile next(stale.fileName());
            QVERIFY(!next.tryLock(0));
        }
    }

    // A live copy's lock is never taken, whatever its bits, its age or what it records.
    void singleCopy_aHeldLockIsNeverTakenOver() {
        const QString path = lockFolder_->filePath(QStringLiteral("quenlith.lock"));
        QLockFile running(path);
        QVERIFY(running.tryLock(0));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        QFile(path).setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
        QCOMPARE(app::claimSingleCopy(lockFolder_->path()), app::CopyCheck::AnotherRunning);
        QVERIFY(running.isLocked());
        QVERIFY(QFile::exists(path));
    }

    // A place where no lock can be made passes on to the next; a lock held in the first place
    // is an answer, and no later place is tried.
    void singleCopy_triesEachPlaceInTurn() {
        const QString first = lockFolder_->filePath(QStringLiteral("runtime"));
        const QString second = lockFolder_->filePath(QStringLiteral("cache"));
        QVERIFY(QDir().mkpath(second));
        // A left-over the folder does not let us remove: here, something that is not a file.
        QVERIFY(QDir().mkpath(first + QStringLiteral("/quenlith.lock")));
        QCOMPARE(app::claimSingleCopy(first), app::CopyCheck::Unavailable);
        QCOMPARE(app::claimSingleCopy(QStringList{first, second}), app::CopyCheck::Alone);
        QVERIFY(QFile::exists(second + QStringLiteral("/quenlith.lock")));
        app::releaseSingleCopy();

        QLockFile running(lockFolder_->filePath(QStringLiteral("quenlith.lock")));
        QVERIFY(running.tryLock(0));
        QCOMPARE(app::claimSingleCopy(QStringList{lockFolder_->path(), second}), app::CopyCheck::AnotherRunning);
        QVERIFY(!QFile::exists(second + QStringLiteral("/quenlith.lock")));
        QCOMPARE(app::claimSingleCopy(QStringList{first, lockFolder_->filePath(QStringLiteral("missing"))}),
                 app::CopyCheck::Unavailable);
    }

    // Qt's messages of a start without a display become one line naming what Qt tried.
    void noDisplay_oneLineNamesTheDisplay_data() {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("line");
        const QString fatal = QStringLiteral("This application failed to start because no Qt platform plugin could be "
                                             "initialized. Reinstalling the application may fix this problem.");
        const QString xcb = QStringLiteral("Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.");
        QTest::newRow("X display named") << QStringList{"could not connect to display :987", xcb, fatal}
                                         << "quenlith: cannot open display :987";
        QTest::newRow("no X display set") << QStringList{"could not connect to display ", xcb, fatal}
                                          << "quenlith: cannot open display (none is set)";
        QTest::newRow("Wayland") << QStringList{"Failed to create wl_display (No such file or directory)",
                                                "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.",
                                                fatal}
                                 << "quenlith: cannot open display (Qt platform \"wayland\")";
        QTest::newRow("nothing known") << QStringList{fatal} << "quenlith: cannot open display";
    }
    void noDisplay_oneLineNamesTheDisplay() {
        QFETCH(QStringList, messages);
        QFETCH(QString, line);
        QCOMPARE(app::cannotOpenDisplayLine(messages), line);
    }

    void leave_fromTheMainWindowShowsOnlyTheClosingScreen() {
        QPointer<ui::frmMain> mainWindow = startUp();
        world_->queueRandom({0.6});  // the closing screen's message
        mainWindow->close();
        processDeletions();
        QVERIFY(!mainWindow);
        QCOMPARE(visibleWindows(), QStringList{"frmNagScreen2"});
        QCOMPARE(world_->journal.mid(3), (QStringList{"seed", "random"}));  // its load seeds again
        QVERIFY(app::closingScreen()->testAttribute(Qt::WA_WState_Visible));
        QVERIFY(app::closingScreen()->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void leave_fromTheReadingWindowThenExitShowsNothingAndEndsOnce() {
        QPointer<ui::frmMain> mainWindow = startUp();
        QPointer<ui::frmDisplay> display = readingFrom(mainWindow, 135);
        QVERIFY(display);
        world_->queueRandom({0.2});
        display->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        processDeletions();
        QVERIFY(!display);
        QVERIFY(mainWindow);  // hidden and loaded until the end
        QCOMPARE(visibleWindows(), QStringList{"frmNagScreen2"});

        shows_.shown.clear();
        closeClosingScreen();
        QCOMPARE(world_->endCount, 1);
        QCOMPARE(world_->journal.last(), QStringLiteral("end"));
        QVERIFY2(shows_.shown.isEmpty(), qPrintable(shows_.shown.join(u", ")));
        QVERIFY(app::processEnded());
    }

    void exit_onTheClosingScreenEndsLikeItsCloseBox() {
        QPointer<ui::frmMain> mainWindow = startUp();
        world_->queueRandom({0.2});
        mainWindow->close();
        auto* exit = app::closingScreen()->findChild<QPushButton*>(QStringLiteral("cmdClose"));
        QVERIFY(exit);
        exit->click();
        QCOMPARE(world_->endCount, 1);
        QVERIFY(visibleWindows().isEmpty());
    }

    void back_loadsTheClosingScreenWithoutShowingIt() {
        QPointer<ui::frmMain> mainWindow = startUp();
        readingFrom(mainWindow, 10);
        world_->queueRandom({0.9});  // the closing screen's message, chosen at the first Back
        shows_.shown.clear();
        mainWindow->readingWindow()->Back();
        processDeletions();
        QCOMPARE(visibleWindows(), QStringList{"frmMain"});
        QVERIFY(app::closingScreen());
        QVERIFY(!shows_.shown.contains(QStringLiteral("frmNagScreen2")));

        // A second reading and Back load nothing new; the later leave shows the same screen.
        QPointer<ui::frmNagScreen2> closing = app::closingScreen();
        readingFrom(mainWindow, 11)->Back();
        mainWindow->close();
        QCOMPARE(app::closingScreen(), closing.data());
        QCOMPARE(visibleWindows(), QStringList{"frmNagScreen2"});
        QCOMPARE(world_->seedCount, 2);
    }

    void leave_duringThePauseDropsTheReading() {
        QPointer<ui::frmMain> mainWindow = startUp();
        world_->queueRandom({0.3});  // the closing screen only: no reading is drawn
        QTimer::singleShot(0, this, [&] {
            mainWindow->close();
            world_->advanceClock(3000);
        });
        mainWindow->findChild<ui::ClickableLabel*>(QStringLiteral("picFindSabianSymbol"))->clicked();
        processDeletions();
        QVERIFY(!mainWindow);
        QVERIFY(windowsOfType<ui::frmDisplay>().isEmpty());
        QCOMPARE(visibleWindows(), QStringList{"frmNagScreen2"});
    }

    // The session's end reaches the program as the application's Quit (what Qt makes of an
    // XSMP Die). Whatever the user is doing, it ends once, shows nothing and frees the lock.
    // SIGTERM, SIGINT and SIGHUP (really raised, caught as in the program) end it the same
    // way, and the process then ends by the signal.
    void sessionEnd_endsQuietlyWhateverTheUserIsDoing_data() {
        QTest::addColumn<QString>("doing");
        QTest::addColumn<int>("signalNumber");  // 0: the session's Quit
        const QList<std::pair<const char*, QString>> doings{
            {"main window", QStringLiteral("main")},
            {"reading, main hidden, closing screen loaded", QStringLiteral("reading")},
            {"the pause", QStringLiteral("pause")},
            {"closing screen after a leave", QStringLiteral("left")}};
        const QList<std::pair<const char*, int>> ends{
            {"log-out", 0}, {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
        for (const auto& [end, signalNumber] : ends)
            for (const auto& [name, doing] : doings)
                QTest::addRow("%s, %s", end, name) << doing << signalNumber;
    }
    void sessionEnd_endsQuietlyWhateverTheUserIsDoing() {
        QFETCH(QString, doing);
        QFETCH(int, signalNumber);
        app::DesktopSession session(*qApp);
        // Whatever the test was started with: a signal ignored at start stays ignored.
        for (int caught : {SIGTERM, SIGINT, SIGHUP}) std::signal(caught, SIG_DFL);
        app::EndingSignals signalsCaught;
        QPointer<ui::frmMain> mainWindow = startUp();
        const auto sessionEnds = [this, signalNumber] {
            shows_.shown.clear();
            if (signalNumber != 0) {
                std::raise(signalNumber);
                QTRY_COMPARE_WITH_TIMEOUT(world_->endCount, 1, 5000);
                return;
            }
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        };
        if (doing == QStringLiteral("reading")) {
            world_->queueRandom({0.9});  // the closing screen's message, chosen at Back
            readingFrom(mainWindow, 20)->Back();
            QVERIFY(readingFrom(mainWindow, 21));
        } else if (doing == QStringLiteral("left")) {
            world_->queueRandom({0.2});
            mainWindow->close();
        }

        if (doing == QStringLiteral("pause")) {
            QTimer::singleShot(0, this, sessionEnds);
            // Should the pause outlive the end, the reading it draws takes values nobody queued.
            QTimer outlived;
            outlived.setSingleShot(true);
            connect(&outlived, &QTimer::timeout, this, [this] { world_->advanceClock(3000); });
            outlived.start(2000);
            mainWindow->findChild<ui::ClickableLabel*>(QStringLiteral("picFindSabianSymbol"))->clicked();
            QVERIFY(windowsOfType<ui::frmDisplay>().isEmpty());
        } else {
            sessionEnds();
        }
        QCOMPARE(world_->endCount, 1);
        QCOMPARE(world_->journal.last(),
                 signalNumber ? QStringLiteral("end by signal %1").arg(signalNumber) : QStringLiteral("end"));
        QVERIFY2(shows_.shown.isEmpty(), qPrintable(shows_.shown.join(u", ")));
        QCOMPARE(visibleWindows(), QStringList{});
        QLockFile nextCopy(lockFolder_->filePath(QStringLiteral("quenlith.lock")));
        QVERIFY(nextCopy.tryLock(0));
    }

    // Started with a signal ignored (nohup, a background job of a script): it stays ignored.
    // Signals are handled in the order they come, so the end by a caught signal raised after
    // it is the sign that the ignored one would have been handled by then.
    void signals_ignoredAtStartStayIgnored() {
        startUp();
        const auto before = std::signal(SIGHUP, SIG_IGN);
        std::signal(SIGTERM, SIG_DFL);
        {
            app::EndingSignals signalsCaught;
            std::raise(SIGHUP);
            std::raise(SIGTERM);
            QTRY_VERIFY_WITH_TIMEOUT(world_->endCount > 0, 30000);
        }
        std::signal(SIGHUP, before);
        QCOMPARE(world_->journal.filter(QStringLiteral("end by signal")),
                 QStringList{QStringLiteral("end by signal %1").arg(SIGTERM)});
    }

    // A start that hangs in a call that never comes back (opening a pipe nobody writes to),
    // so that the event loop never reads the signal: SIGTERM still ends it within seconds, by
    // that signal, and its lock goes with it.
    void signals_endAStartThatHangsAndFreeItsLock() {
        const QString pipe = lockFolder_->filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QProcess copy;
        copy.start(QStringLiteral(HANGING_START_PATH), {lockFolder_->path(), pipe});
        QVERIFY(copy.waitForReadyRead(30000));
        const QString lock = lockFolder_->filePath(QStringLiteral("quenlith.lock"));
        QVERIFY(QFile::exists(lock));
        QElapsedTimer took;
        took.start();
        QCOMPARE(::kill(pid_t(copy.processId()), SIGTERM), 0);
        QVERIFY(copy.waitForFinished(30000));
        QVERIFY2(took.elapsed() < 10000, qPrintable(QStringLiteral("ended after %1 ms").arg(took.elapsed())));
        QCOMPARE(copy.exitStatus(), QProcess::CrashExit);
        QCOMPARE(copy.exitCode(), SIGTERM);
        QVERIFY(!QFile::exists(lock));
    }

    void shutdown_windowsClosingMeanwhileRunNoLeaveStep() {
        QPointer<ui::frmMain> mainWindow = startUp();
        ui::setShuttingDown(true);
        mainWindow->close();
        QVERIFY(!app::closingScreen());
        QVERIFY(visibleWindows().isEmpty());
    }
};

QUENLITH_TEST_MAIN(LifecycleTest)
#include "test_lifecycle.moc"
