#include "app/startup.h"

#include "app/compositorend.h"
#include "app/desktopsession.h"
#include "app/endingsignals.h"
#include "app/fontwarmup.h"
#include "app/leaving.h"
#include "app/nodisplay.h"
#include "app/programapplication.h"
#include "app/qtoutside.h"
#include "app/shutdown.h"
#include "app/singlecopy.h"
#include "app/updatereminder.h"
#include "seam/outside.h"
#include "ui/windows/frmmain.h"
#include "ui/widgets/focusring.h"
#include "ui/widgets/pictures.h"

#include <QApplication>

#include <cstdio>
#include <optional>

namespace quenlith::app {
namespace {

MessageRequest secondCopyRefusal() {
    MessageRequest refusal{QStringLiteral("Quenlith"), QStringLiteral("Application is already running"),
                           MessageRequest::Icon::Information, MessageRequest::Buttons::Ok};
    // The running copy may show its closing screen, which stays on top of everything.
    refusal.aboveAll = true;
    return refusal;
}

void refuseSecondCopy() {
    outside().showMessage(secondCopyRefusal());
    UnloadAllAndEnd();
}

}  // namespace

bool StartUp(const QStringList& lockFolders, const std::function<void()>& beforeText) {
    installWindowHooks();
    // A lock that cannot be made at all is a failed step: the program starts anyway, and
    // says so to whoever reads its standard error.
    const CopyCheck copies = claimSingleCopy(lockFolders);
    if (beforeText) beforeText();
    switch (copies) {
    case CopyCheck::AnotherRunning: refuseSecondCopy(); return false;
    case CopyCheck::Unavailable:
        std::fputs("quenlith: no single-copy lock could be made; another copy may start beside this one\n", stderr);
        break;
    case CopyCheck::Alone: break;
    }
    outside().seedRandom();
    UpdateReminder();
    auto* mainWindow = new ui::frmMain();
    mainWindow->show();
    mainWindow->CoBrand_Randomize();
    return true;
}

int runQuenlith(int argc, char** argv) {
    // The program takes no command line: Qt sees the program name alone.
    int qtArgc = argc > 0 ? 1 : 0;
    // SIGTERM, SIGINT and SIGHUP end the program also while the display is opened (a display
    // server that does not answer holds that for ever).
    EndingSignals::catchEarly();
    FontWarmUp fonts;
    std::optional<DisplayOpening> opening(std::in_place);
    ProgramApplication application(qtArgc, argv);
    opening.reset();
    fonts.applicationMade();
    // Before the lock is taken: nothing is left behind.
    if (const QString line = unusableDisplayLine(); !line.isEmpty()) {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        fonts.finish();  // its thread reads Qt's font list, which goes with the application
        return 1;
    }
    releaseLockWhenTheCompositorEnds();
    QApplication::setApplicationName(QStringLiteral("Quenlith"));
    // Lets the desktop match the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUENLITH_APP_ID));
    // Only the closing screen's Exit ends the program; closing windows never does by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(ui::makeProgramStyle());
    QApplication::setWindowIcon(ui::programIcon());
    // Owned by the application: saves leave the program as it is, a log-out ends it.
    new DesktopSession(application);
    // From here the event loop reads them, and they end the program like a log-out.
    new EndingSignals(&application);

    QtOutside world;
    ScopedOutside installed(world);
    // The window's text needs the fonts; the single-copy guard does not, and goes on beside them.
    if (!StartUp(singleCopyFolders(), [&fonts] { fonts.finish(); })) return 0;
    return application.exec();
}

}  // namespace quenlith::app
