#include "ui/accessibility/accessiblewindows.h"

#include "ui/accessibility/accessiblefactory.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QGroupBox>
#include <QMenu>
#include <QWidget>

#include <algorithm>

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

// The child widgets assistive technology sees, as Qt picks them, in reading order. The
// windows create their controls back to front, so the order of creation is the stacking
// order, not the order in which the eye reads; controls on one spot keep their stacking order.
QList<QWidget*> inReadingOrder(const QWidget* container) {
    QList<QWidget*> children;
    for (QObject* object : container->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || qobject_cast<QFocusFrame*>(child) || qobject_cast<QMenu*>(child)) continue;
        if (child->objectName() == u"qt_rubberband") continue;
        children << child;
    }
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return children;
}

// A panel, a captioned frame or a window's client area: a container, never a window.
class AccessibleContainer : public QAccessibleWidget {
public:
    AccessibleContainer(QWidget* container, QAccessible::Role role) : QAccessibleWidget(container, role) {}

    int childCount() const override { return int(inReadingOrder(widget()).size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = inReadingOrder(widget());
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object()) return -1;
        return int(inReadingOrder(widget()).indexOf(qobject_cast<QWidget*>(child->object())));
    }

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            if (auto* frame = qobject_cast<QGroupBox*>(widget())) text = withoutAccessKey(frame->title());
        return text;
    }
};

template <typename Exactly>
bool isExactly(const QObject* object) {
    return object->metaObject() == &Exactly::staticMetaObject;
}

QAccessibleInterface* accessibleWindowFor(const QString& className, QObject* object) {
    Q_UNUSED(className);
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (widget->isWindow()) {
        if (widget->property(kDialogProperty).toBool()) return new AccessibleDialog(widget);
        return nullptr;
    }
    // Only the bare classes: every control built on QFrame (labels, text boxes) keeps its own.
    if (isExactly<QFrame>(widget)) return new AccessibleContainer(widget, QAccessible::Pane);
    if (isExactly<QGroupBox>(widget) && !static_cast<QGroupBox*>(widget)->isCheckable())
        return new AccessibleContainer(widget, QAccessible::Grouping);
    // A window's client area, under the menu bar of a main window or of a dialog alike.
    if (isExactly<QWidget>(widget) && widget->objectName() == u"client" && widget->parentWidget() &&
        widget->parentWidget()->isWindow())
        return new AccessibleContainer(widget, QAccessible::Client);
    return nullptr;
}

}  // namespace

void installAccessibleWindows() {
    installFactoryOnce<accessibleWindowFor>();
}

void presentAsDialog(QWidget* window) {
    window->setProperty(kDialogProperty, true);
}

}  // namespace quenlith::ui
