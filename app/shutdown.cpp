#include "app/shutdown.h"

#include "app/singlecopy.h"
#include "seam/outside.h"
#include "ui/windows/loadedwindows.h"

namespace quenlith::app {
namespace {
bool ended = false;
int endingSignal = 0;

void endProcess() {
    if (endingSignal != 0)
        outside().endProcessBySignal(endingSignal);
    else
        outside().endProcess();
}
}  // namespace

void UnloadAllAndEnd() {
    if (ended) return;
    ui::setShuttingDown(true);
    // Oldest first. Closing a window runs its unload handler; a window that refuses to
    // close, or is already closing, is passed over.
    for (const QPointer<QWidget>& window : ui::loadedWindows()) {
        if (window) window->close();
        if (ended) return;  // an unload handler ended the process
    }
    ended = true;
    releaseSingleCopy();
    endProcess();
}

void EndOnSignal(int signalNumber) {
    if (ended) return;
    endingSignal = signalNumber;
    UnloadAllAndEnd();
}

bool processEnded() { return ended; }

void resetForNextRun() {
    ended = false;
    endingSignal = 0;
    ui::setShuttingDown(false);
}

}  // namespace quenlith::app
