#include "ui/windows/programwindow.h"

#include "ui/windows/loadedwindows.h"
#include "ui/widgets/centring.h"
#include "ui/widgets/look.h"
#include "ui/widgets/pictures.h"
#include "ui/accessibility/showingorder.h"

#include <QBoxLayout>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmapCache>

namespace quenlith::ui {
namespace {

// Qt's style keeps painted pieces of controls (button faces, frames, scroll bars) in the
// application's pixmap cache, under keys that hold each control's palette. Our controls have
// palettes of their own and every reading brings a new window, so each reading left pieces
// that could never be drawn again, up to the cache's 10 MB; and dropping pieces, at that
// limit or by clearing the cache, leaves about 250 bytes behind for each in Qt 6.4. Without
// the cache the style paints straight away, which for windows this small costs next to
// nothing. Workaround of Qt 6.4's style cache; see docs/workarounds.md.
void paintWithoutStyleCache() { QPixmapCache::setCacheLimit(0); }

}  // namespace

QString programTitle() { return QStringLiteral("Quenlith v" QUENLITH_VERSION); }

QWidget* setUpProgramWindow(QWidget* window, const char* name, QSize clientSize) {
    window->setObjectName(QString::fromLatin1(name));
    window->setAttribute(Qt::WA_DeleteOnClose);  // unloading destroys the window
    registerLoaded(window);
    announceShowingWhenShown(window);
    paintWithoutStyleCache();
    window->setWindowTitle(programTitle());
    window->setWindowIcon(programIcon());
    window->setFont(verdana(8.25));

    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(clientSize);
    paint(client, colour::White, colour::Black);
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window)) {
        mainWindow->setCentralWidget(client);
        return client;
    }
    // Laid out as a main window lays out its menu bar and central widget.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(new QMenuBar(window));
    layout->addWidget(client);
    return client;
}

QMenuBar* programMenuBar(QWidget* window) {
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window)) return mainWindow->menuBar();
    return window->layout() ? qobject_cast<QMenuBar*>(window->layout()->menuBar()) : nullptr;
}

void finishProgramWindow(QWidget* window) {
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    window->adjustSize();
    centreOnScreen(window);
}

}  // namespace quenlith::ui
