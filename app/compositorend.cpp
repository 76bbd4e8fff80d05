#include "app/compositorend.h"

#include "seam/workarounds.h"
#include "app/singlecopy.h"

#include <QString>
#include <QtGlobal>

namespace quenlith::app {
namespace {

QtMessageHandler passOn = nullptr;

// Qt 6.4's Wayland plugin (QWaylandDisplay::checkError) warns "The Wayland connection broke"
// (or "... experienced a fatal error") and then calls _exit(1): the warning is the last
// moment the program has. On X11 Qt ends with exit(), which lets the lock go by itself.
void watchTheConnection(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("The Wayland connection "))) releaseSingleCopy();
    passOn(type, context, message);
}

}  // namespace

void releaseLockWhenTheCompositorEnds() {
    if (!kQtWorkarounds || passOn) return;
    passOn = qInstallMessageHandler(watchTheConnection);
}

}  // namespace quenlith::app
