// bench_windows: how idle the 3-second "Please Wait" pause keeps the processor. Shows the
// main window as start-up does, then pauses several times and prints the processor time of
// each pause and their median. Runs on the offscreen platform unless a display is chosen
// with QT_QPA_PLATFORM.
//
//   bench_windows [PAUSES]      (5 by default)
#include "app/singlecopy.h"
#include "startlike.h"
#include "ui/windows/pause.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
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
    const int pauses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    quenlith::bench::BenchOutside world(/*instantPause=*/false);
    quenlith::ScopedOutside installed(world);
    QTextStream out(stdout);

    if (!quenlith::bench::startLikeTheProgram(world)) return 1;
    QApplication::processEvents();

    std::vector<double> busy;
    for (int run = 0; run < pauses; ++run) {
        const double before = processorSeconds();
        QElapsedTimer wall;
        wall.start();
        quenlith::ui::Pause(3);
        busy.push_back(processorSeconds() - before);
        out << "pause " << run + 1 << ": " << wall.elapsed() << " ms of wall time, " << busy.back()
            << " s of processor time\n";
    }
    std::sort(busy.begin(), busy.end());
    out << "median processor time of a pause: " << busy[busy.size() / 2] << " s\n";
    quenlith::app::releaseSingleCopy();  // before its folder goes
    return 0;
}
