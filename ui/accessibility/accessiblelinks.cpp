#include "ui/accessibility/accessiblelinks.h"

#include "ui/accessibility/accessiblefactory.h"
#include "ui/accessibility/accessibletext.h"
#include "ui/accessibility/accessiblewindows.h"
#include "ui/accessibility/showingorder.h"
#include "ui/widgets/clickablelabel.h"
#include "ui/widgets/pushcheckbox.h"

#include <QAccessibleWidget>
#include <QPointer>

namespace quenlith::ui {

namespace {

// The press comes after the caller's request has been answered: the click may open a
// window or wait out a pause, and the assistive technology must not hang on it.
template <typename Widget>
void clickLater(Widget* widget) {
    QMetaObject::invokeMethod(widget, [target = QPointer<Widget>(widget)] {
        if (target && target->isVisible() && target->isEnabled()) target->click();
    }, Qt::QueuedConnection);
}

// A widget a click acts on: a press action beside the focus action every focusable
// widget has.
template <typename Widget>
class PressableWidget : public QAccessibleWidget {
public:
    PressableWidget(Widget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction())
            clickLater(static_cast<Widget*>(widget()));
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// A link label lying wholly under a sibling in front of it (the banner behind the other) can
// neither be seen nor clicked: assistive technology is told it is not showing, and it offers
// no press.
class PressableLabel : public PressableWidget<ClickableLabel> {
public:
    using PressableWidget::PressableWidget;

    QAccessible::State state() const override {
        QAccessible::State state = PressableWidget::state();
        if (isCoveredBySibling(widget())) {
            state.invisible = true;
            state.focusable = false;
        }
        return state;
    }

    QStringList actionNames() const override {
        return isCoveredBySibling(widget()) ? QStringList() : PressableWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (!isCoveredBySibling(widget())) PressableWidget::doAction(actionName);
    }
};

class PressablePushButton : public PressableWidget<QPushButton> {
public:
    explicit PressablePushButton(QPushButton* button) : PressableWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) text = withoutAccessKey(static_cast<QPushButton*>(widget())->text());
        return text;
    }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    Q_UNUSED(className);
    if (auto* label = qobject_cast<ClickableLabel*>(object)) {
        const bool link = label->kind() == ClickableLabel::Kind::Link;
        return new PressableLabel(label, link ? QAccessible::Link : QAccessible::Graphic);
    }
    if (auto* button = qobject_cast<PushCheckBox*>(object)) return new PressablePushButton(button);
    return nullptr;
}

}  // namespace

void installAccessibleLinks() { installFactoryOnce<accessibleFor>(); }

}  // namespace quenlith::ui
