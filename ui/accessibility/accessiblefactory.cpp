#include "ui/accessibility/accessiblefactory.h"

namespace quenlith::ui {

QString withoutAccessKey(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (++i == caption.size()) break;
        }
        text += caption[i];
    }
    return text;
}

}  // namespace quenlith::ui
