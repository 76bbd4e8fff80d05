#pragma once
// What the benchmark programs share: a world for the program that keeps to itself, and the
// program started as main() starts it, up to the event loop, which the benchmark then drives.
#include "app/qtoutside.h"
#include "app/startup.h"
#include "ui/windows/frmmain.h"
#include "ui/windows/loadedwindows.h"
#include "ui/widgets/focusring.h"
#include "ui/widgets/pictures.h"

#include <QApplication>
#include <QTemporaryDir>

namespace quenlith::bench {

// Qt's clock and random values, settings and lock in a folder of its own, and nobody at the
// screen: message boxes are answered No unseen, the browser is never started. With
// `instantPause` each look at the clock finds an hour gone, so the "Please Wait" pause ends
// at once.
class BenchOutside final : public Outside {
public:
    explicit BenchOutside(bool instantPause) : instantPause_(instantPause) {}

    QDateTime localNow() override { return real_.localNow(); }
    qint64 elapsedMs() override { return instantPause_ ? hours_ += 3'600'000 : real_.elapsedMs(); }
    double nextRandom() override { return real_.nextRandom(); }
    void seedRandom() override { real_.seedRandom(); }
    MessageAnswer showMessage(const MessageRequest&) override { return MessageAnswer::No; }
    BrowserStart openInBrowser(const QString&) override { return BrowserStart::Started; }
    void endProcess() override {}
    void endProcessBySignal(int) override {}
    QString settingsFolder() override { return folder_.path(); }
    QString programName() override { return real_.programName(); }

    QString lockFolder() const { return folder_.path(); }

private:
    app::QtOutside real_;
    QTemporaryDir folder_;
    bool instantPause_;
    qint64 hours_ = 0;
};

// Dresses the application like the program, runs the start-up sequence and returns the main
// window (null if start-up ended the program).
inline ui::frmMain* startLikeTheProgram(const BenchOutside& world) {
    QApplication::setApplicationName(QStringLiteral("Quenlith"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(ui::makeProgramStyle());
    QApplication::setWindowIcon(ui::programIcon());
    if (!app::StartUp({world.lockFolder()})) return nullptr;
    for (QWidget* window : ui::loadedWindows())
        if (auto* mainWindow = qobject_cast<ui::frmMain*>(window)) return mainWindow;
    return nullptr;
}

}  // namespace quenlith::bench
