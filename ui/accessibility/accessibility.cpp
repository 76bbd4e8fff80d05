#include "ui/accessibility/accessibility.h"

#include "ui/accessibility/workarounds.h"

namespace quenlith::ui {

ScreenReaderKeys* installAccessibility(QObject* application) {
    installAccessibleLinks();
    installAccessibleNotice();
    if (kScreenReaderWorkarounds) {
        installAccessibleWindows();
        installAccessibleText();
    }
    return new ScreenReaderKeys(registryKeyQuestions(), application);
}

}  // namespace quenlith::ui
