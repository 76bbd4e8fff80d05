// bench_cycles: how much memory stays behind after many readings. Drives the main window
// through the libraries as a person would (click the picture, read, Back), with a clock
// that lets the "Please Wait" pause end at once, and reports the process's anonymous
// resident memory and the heap in use after 10 and after 1,000 readings.
//
//   bench_cycles [READINGS]      (1,000 by default)
//
// Runs on the platform Qt picks (offscreen unless QT_QPA_PLATFORM says otherwise), so the
// same readings can be watched on a real X display.
#include "app/singlecopy.h"
#include "startlike.h"
#include "ui/widgets/clickablelabel.h"
#include "ui/windows/frmdisplay.h"
#include "ui/windows/frmmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QWindow>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace quenlith;

// Waits until the window is on screen and painted, as a person would see it.
bool settle(QWidget* window) {
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed())) {
        if (waited.elapsed() > 5000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    window->repaint();
    QApplication::processEvents();
    return true;
}

// Destroys what Back unloaded: deferred deletions wait for the event loop otherwise.
void finishUnloads() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

struct Memory {
    qint64 anonKiB = 0;  // anonymous resident memory: heap, caches, pixel buffers
    qint64 rssKiB = 0;
    qint64 heapKiB = 0;  // bytes handed out by malloc and not yet freed
};

Memory measure() {
    Memory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 2) continue;
            if (fields[0] == "RssAnon:") memory.anonKiB = fields[1].toLongLong();
            if (fields[0] == "VmRSS:") memory.rssKiB = fields[1].toLongLong();
        }
    }
    memory.heapKiB = qint64(mallinfo2().uordblks / 1024);
    return memory;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int readings = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    bench::BenchOutside world(/*instantPause=*/true);
    ScopedOutside installed(world);
    QTextStream out(stdout);

    ui::frmMain* mainWindow = bench::startLikeTheProgram(world);
    auto* picture = mainWindow ? mainWindow->findChild<ui::ClickableLabel*>(QStringLiteral("picFindSabianSymbol"))
                               : nullptr;
    if (!picture) {
        out << "bench_cycles: no main window with a picture to click\n";
        return 1;
    }
    settle(mainWindow);

    for (int reading = 1; reading <= readings; ++reading) {
        Q_EMIT picture->clicked();
        ui::frmDisplay* display = mainWindow->readingWindow();
        if (!display || !settle(display)) {
            out << "bench_cycles: reading " << reading << " did not show\n";
            return 1;
        }
        display->Back();
        finishUnloads();
        if (mainWindow->readingWindow()) {
            out << "bench_cycles: the reading window outlived Back\n";
            return 1;
        }
        settle(mainWindow);
        if (reading == 10 || reading == readings || reading % 100 == 0) {
            const Memory memory = measure();
            out << "after " << reading << " readings: anon " << memory.anonKiB << " KiB, rss " << memory.rssKiB
                << " KiB, heap in use " << memory.heapKiB << " KiB\n";
            out.flush();
        }
    }
    app::releaseSingleCopy();  // before its folder goes
    return 0;
}
