#include "ui/windows/pause.h"

#include "seam/outside.h"
#include "ui/windows/loadedwindows.h"

#include <QEventLoop>
#include <QTimer>

namespace quenlith::ui {
namespace {
// Often enough that the wait ends on time, rarely enough that the processor stays idle.
constexpr int kClockCheckMs = 25;
}

void Pause(int seconds) {
    const qint64 length = qint64(seconds) * 1000;
    const qint64 start = outside().elapsedMs();
    // Shutdown cuts the wait short: nothing more is to run.
    auto over = [&] { return shuttingDown() || outside().elapsedMs() - start >= length; };
    if (over()) return;

    // A modal window opened meanwhile runs its own loop inside this one; quitting this loop
    // then takes effect when that window has closed.
    QEventLoop loop;
    QTimer check;
    check.setInterval(kClockCheckMs);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (over()) loop.quit();
    });
    check.start();
    loop.exec();
}

}  // namespace quenlith::ui
