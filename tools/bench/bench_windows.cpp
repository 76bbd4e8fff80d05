// bench_windows: how quickly the main window comes up, and how idle the 3-second
// "Please Wait" pause keeps the processor. Runs on the offscreen platform unless a
// display is chosen with QT_QPA_PLATFORM.
#include "app/qtoutside.h"
#include "ui/frmmain.h"
#include "ui/pause.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <vector>

namespace {

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    quenlith::app::QtOutside world;
    quenlith::ScopedOutside installed(world);
    QTextStream out(stdout);

    // Creating and showing the main window, as start-up does.
    std::vector<double> milliseconds;
    for (int run = 0; run < 20; ++run) {
        QElapsedTimer timer;
        timer.start();
        auto* window = new quenlith::ui::frmMain();
        window->show();
        QApplication::processEvents();
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        delete window;
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    out << "main window shown: median " << milliseconds[milliseconds.size() / 2] << " ms, first "
        << milliseconds.front() << " ms, worst " << milliseconds.back() << " ms (20 runs)\n";

    // The pause with a window on screen: processor time against wall time.
    auto* window = new quenlith::ui::frmMain();
    window->show();
    QApplication::processEvents();
    const double before = processorSeconds();
    QElapsedTimer wall;
    wall.start();
    quenlith::ui::Pause(3);
    const double busy = processorSeconds() - before;
    out << "pause: " << wall.elapsed() << " ms of wall time, " << busy * 1000 << " ms of processor time ("
        << 100.0 * busy / (double(wall.elapsed()) / 1000) << " %)\n";
    delete window;
    return 0;
}
