#include "ui/accessiblewindows.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace quenlith::ui {
namespace {

constexpr char kDialogProperty[] = "quenlithPresentAsDialog";

// A top-level window as a dialog. Its children, states and actions stay Qt's own.
class AccessibleDialog : public QAccessibleWidget {
public:
    explicit AccessibleDialog(QWidget* window) : QAccessibleWidget(window, QAccessible::Dialog) {}

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) text = widget()->windowTitle();
        return text;
    }
};

QAccessibleInterface* accessibleWindowFor(const QString& className, QObject* object) {
    Q_UNUSED(className);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow() && widget->property(kDialogProperty).toBool()) return new AccessibleDialog(widget);
    return nullptr;
}

}  // namespace

void presentAsDialog(QWidget* window) {
    // Installed on first use, so that every window that asks for it is covered, in the
    // program and in its tests alike.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWindowFor);
        return true;
    }();
    Q_UNUSED(installed);
    window->setProperty(kDialogProperty, true);
}

}  // namespace quenlith::ui
