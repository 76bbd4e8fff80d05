#include "ui/accessibility/accessibility.h"

#include "seam/workarounds.h"

namespace quenlith::ui {

ScreenReaderKeyGates installAccessibility(QObject* application) {
    installAccessibleLinks();
    installAccessibleNotice();
    if (kScreenReaderWorkarounds) {
        installAccessibleWindows();
        installAccessibleText();
    }
    return {new ScreenReaderGrabs(application), new ScreenReaderKeys(registryKeyQuestions(), application)};
}

}  // namespace quenlith::ui
