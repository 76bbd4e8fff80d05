#include "ui/accessiblelinks.h"

#include "ui/clickablelabel.h"
#include "ui/pushcheckbox.h"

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

// A button's caption without its access-key marker: "&&" stands for one ampersand.
QString captionText(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (++i == caption.size()) break;
        }
        text += caption[i];
    }
    return text;
}

class PressablePushButton : public PressableWidget<QPushButton> {
public:
    explicit PressablePushButton(QPushButton* button) : PressableWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) text = captionText(static_cast<QPushButton*>(widget())->text());
        return text;
    }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    Q_UNUSED(className);
    if (auto* label = qobject_cast<ClickableLabel*>(object)) {
        const bool link = label->kind() == ClickableLabel::Kind::Link;
        return new PressableWidget<ClickableLabel>(label, link ? QAccessible::Link : QAccessible::Graphic);
    }
    if (auto* button = qobject_cast<PushCheckBox*>(object)) return new PressablePushButton(button);
    return nullptr;
}

}  // namespace

void installAccessibleLinks() { QAccessible::installFactory(accessibleFor); }

}  // namespace quenlith::ui
