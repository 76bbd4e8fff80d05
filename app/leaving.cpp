#include "app/leaving.h"

#include "app/shutdown.h"
#include "ui/windows/frmabout.h"
#include "ui/windows/frmnagscreen2.h"
#include "ui/windows/hooks.h"
#include "ui/windows/loadedwindows.h"

#include <QPointer>

namespace quenlith::app {
namespace {

QPointer<ui::frmNagScreen2>& screen() {
    static QPointer<ui::frmNagScreen2> closing;
    return closing;
}

// Creating the window is its load: it seeds the generator and picks its message.
ui::frmNagScreen2* loadedClosingScreen() {
    if (!screen()) screen() = new ui::frmNagScreen2();
    return screen();
}

void hideClosingScreen() {
    if (screen() && screen()->isVisible()) screen()->hide();
}

}  // namespace

void installWindowHooks() {
    ui::WindowHooks& hooks = ui::hooks();
    hooks.leave = leaveStep;
    hooks.loadClosingScreen = [] {
        if (!ui::shuttingDown()) loadedClosingScreen();
    };
    hooks.hideClosingScreen = hideClosingScreen;
    hooks.showAbout = ui::showAboutModal;
    hooks.unloadAllAndEnd = UnloadAllAndEnd;
}

void leaveStep() {
    if (ui::shuttingDown()) return;
    ui::frmNagScreen2* closing = loadedClosingScreen();
    closing->showForLeave();
    if (!closing->isVisible()) UnloadAllAndEnd();
}

ui::frmNagScreen2* closingScreen() { return screen(); }

}  // namespace quenlith::app
