#include "app/qtoutside.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace quenlith::app {

QtOutside::QtOutside() { monotonic_.start(); }

QDateTime QtOutside::localNow() { return QDateTime::currentDateTime(); }

qint64 QtOutside::elapsedMs() { return monotonic_.elapsed(); }

double QtOutside::nextRandom() { return random_.next(); }

void QtOutside::seedRandom() { random_.seedFromTimeOfDay(); }

MessageAnswer QtOutside::showMessage(const MessageRequest& request) {
    const bool yesNo = request.buttons == MessageRequest::Buttons::YesNo;
    QMessageBox box(request.icon == MessageRequest::Icon::Error ? QMessageBox::Critical : QMessageBox::Information,
                    request.title, request.text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    // Stacked above its owner (or the window the user is in), so the box opens above it even
    // when that window stays on top of all others (the closing screen). Only the stacking is
    // shared: the box stays independent of the window's lifetime.
    auto* owner = qobject_cast<QWidget*>(request.owner);
    QWidget* above = owner ? owner->window() : QApplication::activeWindow();
    if (above && above->windowHandle()) {
        box.winId();
        box.windowHandle()->setTransientParent(above->windowHandle());
    }
    const int answer = box.exec();
    if (!yesNo) return MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void QtOutside::openInBrowser(const QString& address) {
    // Addresses arrive already encoded: read them strictly so that QUrl leaves every escape as it is.
    QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
    if (!url.isValid()) url = QUrl(address, QUrl::TolerantMode);
    if (url.isValid()) QDesktopServices::openUrl(url);
}

void QtOutside::endProcess() {
    // At once: no handlers, no destructors, nothing saved.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

QString QtOutside::settingsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Qt 6.4 passes on a relative XDG_CONFIG_HOME as it is, which would give every working
    // folder settings of their own; the XDG rules say to ignore it, as is done here.
    if (QDir::isAbsolutePath(folder)) return folder;
    return QDir::homePath() + QStringLiteral("/.config");
}

QString QtOutside::programName() {
    // The file itself, not QCoreApplication::applicationName(): a renamed copy keeps settings of its own.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

}  // namespace quenlith::app
