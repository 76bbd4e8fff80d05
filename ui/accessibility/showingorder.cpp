#include "ui/accessibility/showingorder.h"

#include "ui/accessibility/accessibilitybus.h"
#include "seam/workarounds.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace quenlith::ui {
namespace {

// Qt tells assistive technology when a control starts or stops showing, but never that it
// is visible: a window made while hidden (the closing screen, loaded at Back) stays invisible
// to a screen reader that took it in then. The state is told here over Qt's own connection
// to the accessibility bus, in the form Qt's bridge uses for the states it does tell.
void tellVisible(QWidget* widget) {
    QDBusConnection bus = accessibilityBus();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!bus.isConnected() || !accessible) return;
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(accessible));
    QDBusArgument source;
    source.beginStructure();
    source << bus.baseService() << QDBusObjectPath(path);
    source.endStructure();
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("StateChanged"));
    signal << QStringLiteral("visible") << 1 << 0 << QVariant::fromValue(QDBusVariant(QVariant::fromValue(source)))
           << QVariantMap();
    bus.send(signal);
}

class AnnounceOnShow : public QObject {
public:
    explicit AnnounceOnShow(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Again when the window has the keyboard back, after a message box say: a screen
        // reader reviews the window it is in, and must find it whole.
        const bool shown = event->type() == QEvent::Show && !event->spontaneous();
        if (watched == window_ && (shown || event->type() == QEvent::WindowActivate))
            QTimer::singleShot(0, window_, [window = window_] { announceShowing(window); });
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
};

}  // namespace

bool isCoveredBySibling(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (!parent) return false;
    const QObjectList& siblings = parent->children();  // back to front
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(widget)) + 1; i > 0 && i < siblings.size(); ++i) {
        auto* sibling = qobject_cast<QWidget*>(siblings.at(i));
        if (sibling && !sibling->isWindow() && !sibling->isHidden() && sibling->autoFillBackground() &&
            sibling->geometry().contains(widget->geometry()))
            return true;
    }
    return false;
}

namespace {

void tellAssistiveTechnology(QWidget* widget, bool showing) {
    if (showing) {
        QAccessibleEvent event(widget, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
        tellVisible(widget);
        return;
    }
    // The bridge asks the control's state, which says it does not show.
    QAccessible::State changed;
    changed.invisible = true;
    changed.focusable = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

ShowingListener listener = tellAssistiveTechnology;

}  // namespace

void tellShowing(QWidget* widget, bool showing) { listener(widget, showing); }

ShowingListener listenToShowing(ShowingListener replacement) {
    return std::exchange(listener, replacement ? replacement : tellAssistiveTechnology);
}

void announceShowing(QWidget* widget) {
    // Told whether or not assistive technology is on: Qt drops what nobody listens to.
    if (!kScreenReaderWorkarounds || !widget->isVisible()) return;
    // Breadth first: every parent is reported before anything inside it.
    QList<QWidget*> level{widget};
    while (!level.isEmpty()) {
        QList<QWidget*> next;
        for (QWidget* shown : level) {
            // Qt told it as showing when it was shown, though a sibling hides it (the banner
            // behind the other): that is taken back, and nothing inside it is told.
            if (isCoveredBySibling(shown)) {
                tellShowing(shown, false);
                continue;
            }
            tellShowing(shown, true);
            for (QWidget* child : shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!child->isWindow() && child->isVisible()) next << child;
        }
        level = next;
    }
}

void announceShowingWhenShown(QWidget* window) {
    if (kScreenReaderWorkarounds) new AnnounceOnShow(window);
}

}  // namespace quenlith::ui
