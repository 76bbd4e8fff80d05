#include "app/qtoutside.h"

#include "app/leakcheck.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace quenlith::app {
namespace {

QtMessageHandler beforeLaunch = nullptr;

// Qt's complaints about a launch that failed repeat the whole address, which may carry the
// user's referral; the program tells the user itself.
void dropLaunchMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && beforeLaunch) beforeLaunch(type, context, message);
}

// Qt's messages are dropped for the length of one launch.
class QuietQt {
public:
    QuietQt() { beforeLaunch = qInstallMessageHandler(dropLaunchMessages); }
    ~QuietQt() { qInstallMessageHandler(beforeLaunch); }
    QuietQt(const QuietQt&) = delete;
    QuietQt& operator=(const QuietQt&) = delete;
};

// The launcher Qt itself would start first on a desktop (it also spawns nothing offscreen).
QString desktopLauncher() {
    const QString platform = QGuiApplication::platformName();
    if (platform == u"offscreen" || platform == u"minimal") return {};
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

// Started by us rather than by Qt, so that the launcher and the browser get the null device
// as their output: xdg-open writes the whole address there when it finds no browser, and the
// program's own streams stay as they are.
bool launchQuietly(const QString& launcher, const QUrl& url) {
    QProcess launch;
    launch.setProgram(launcher);
    launch.setArguments({QString::fromLatin1(url.toEncoded())});
    launch.setStandardInputFile(QProcess::nullDevice());
    launch.setStandardOutputFile(QProcess::nullDevice());
    launch.setStandardErrorFile(QProcess::nullDevice());
    return launch.startDetached();
}

// Whether a launch has the descriptors it needs: Qt 6.4's detached start takes two pipes and
// opens the null device for each of the child's three streams in this process, and reports
// their lack only as a failed start.
bool outOfDescriptors() {
    constexpr int kLaunchNeeds = 8;
    int taken[kLaunchNeeds];
    int got = 0;
    while (got < kLaunchNeeds && (taken[got] = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)) >= 0) ++got;
    const bool out = got < kLaunchNeeds && errno == EMFILE;
    while (got > 0) ::close(taken[--got]);
    return out;
}

}  // namespace

QtOutside::QtOutside() { monotonic_.start(); }

QDateTime QtOutside::localNow() { return QDateTime::currentDateTime(); }

qint64 QtOutside::elapsedMs() { return monotonic_.elapsed(); }

double QtOutside::nextRandom() { return random_.next(); }

void QtOutside::seedRandom() { random_.seedFromTimeOfDay(); }

namespace {

// A lone carriage return breaks a message's line on screen, but the text a screen reader
// gets keeps it as it is, and speech then runs the two sentences into one word. A line feed
// shows the same break and is spoken as one.
QString shownText(QString text) {
    static const QRegularExpression loneCarriageReturn(QStringLiteral("\r(?!\n)"));
    return text.replace(loneCarriageReturn, QStringLiteral("\n"));
}

}  // namespace

MessageAnswer QtOutside::showMessage(const MessageRequest& request) {
    const bool yesNo = request.buttons == MessageRequest::Buttons::YesNo;
    QMessageBox box(request.icon == MessageRequest::Icon::Error ? QMessageBox::Critical : QMessageBox::Information,
                    request.title, shownText(request.text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    if (request.selectableText) box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (!request.details.isEmpty()) box.setDetailedText(request.details);
    // Stacked above its owner (or the window the user is in), so the box opens above it even
    // when that window stays on top of all others (the closing screen). Only the stacking is
    // shared: the box stays independent of the window's lifetime.
    auto* owner = qobject_cast<QWidget*>(request.owner);
    QWidget* above = owner ? owner->window() : QApplication::activeWindow();
    if (above && above->windowHandle()) {
        box.winId();
        box.windowHandle()->setTransientParent(above->windowHandle());
    }
    if (request.aboveAll) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int answer = box.exec();
    if (!yesNo) return MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

BrowserStart QtOutside::openInBrowser(const QString& address) {
    // Addresses arrive already encoded: read them strictly so that QUrl leaves every escape as it is.
    QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
    if (!url.isValid()) url = QUrl(address, QUrl::TolerantMode);
    if (!url.isValid()) return BrowserStart::NoBrowser;
    // Failed when no launcher or browser was found or it could not be started. With xdg-open
    // present it has started even if xdg-open then finds nothing to open the page with: that
    // comes after the launch, from a process nobody waits for.
    bool started = false;
    if (const QString launcher = desktopLauncher(); !launcher.isEmpty()) {
        started = launchQuietly(launcher, url);
    } else {
        // No xdg-open: Qt's own choices (the browsers it knows), with what they inherit.
        const QuietQt quiet;
        started = QDesktopServices::openUrl(url);
    }
    if (started) return BrowserStart::Started;
    return outOfDescriptors() ? BrowserStart::OutOfFiles : BrowserStart::NoBrowser;
}

void QtOutside::endProcess() {
    // At once: no handlers, no destructors, nothing saved.
    std::fflush(nullptr);
    checkForLeaksBeforeEnding();
    std::_Exit(EXIT_SUCCESS);
}

void QtOutside::endProcessBySignal(int signalNumber) {
    std::fflush(nullptr);
    checkForLeaksBeforeEnding();
    // The signal's own default action ends the process, so the parent sees it as ended by it.
    std::signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signalNumber);
    std::_Exit(128 + signalNumber);
}

QString QtOutside::settingsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Qt 6.4 passes on a relative XDG_CONFIG_HOME as it is, which would give every working
    // folder settings of their own; the XDG rules say to ignore it, as is done here.
    // Workaround of QStandardPaths; see docs/workarounds.md.
    if (QDir::isAbsolutePath(folder)) return folder;
    return QDir::homePath() + QStringLiteral("/.config");
}

QString QtOutside::programName() {
    // The file itself, not QCoreApplication::applicationName(): a renamed copy keeps settings of its own.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

}  // namespace quenlith::app
