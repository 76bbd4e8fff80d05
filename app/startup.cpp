#include "app/startup.h"

#include "app/desktopsession.h"
#include "app/leaving.h"
#include "app/qtoutside.h"
#include "app/shutdown.h"
#include "app/singlecopy.h"
#include "app/updatereminder.h"
#include "seam/outside.h"
#include "ui/accessiblelinks.h"
#include "ui/frmmain.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QStyleFactory>

namespace quenlith::app {
namespace {

void refuseSecondCopy() {
    outside().showMessage({QStringLiteral("Quenlith"), QStringLiteral("Application is already running"),
                           MessageRequest::Icon::Information, MessageRequest::Buttons::Ok});
    UnloadAllAndEnd();
}

}  // namespace

bool StartUp(const QString& lockFolder) {
    installWindowHooks();
    // A lock that cannot be made at all is a failed step: the program starts anyway.
    if (claimSingleCopy(lockFolder) == CopyCheck::AnotherRunning) {
        refuseSecondCopy();
        return false;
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
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenlith"));
    // Lets the desktop match the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUENLITH_APP_ID));
    // Only the closing screen's Exit ends the program; closing windows never does by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(ui::programIcon());
    ui::installAccessibleLinks();
    // Owned by the application: saves leave the program as it is, a log-out ends it.
    new DesktopSession(application);

    QtOutside world;
    ScopedOutside installed(world);
    if (!StartUp(singleCopyFolder())) return 0;
    return application.exec();
}

}  // namespace quenlith::app
