#include "ui/accessibility/menukeyboard.h"

#include "ui/accessibility/accessiblefactory.h"
#include "seam/workarounds.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace quenlith::ui {
namespace {

class KeyboardBackAfterMenus : public QObject {
public:
    explicit KeyboardBackAfterMenus(QMenuBar* bar) : QObject(bar), bar_(bar) {
        bar->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &KeyboardBackAfterMenus::onFocusChanged);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::FocusIn:
            // Looked at once the menu bar itself has handled the event.
            QTimer::singleShot(0, this, &KeyboardBackAfterMenus::giveBackIfIdle);
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void onFocusChanged(QWidget* old, QWidget* now) {
        // The control the menus were opened from. The keyboard also comes back to the menu bar
        // from its own menus, which are windows of their own: that changes nothing.
        if (now == bar_ && old && old != bar_ && old->window() == bar_->window()) owner_ = old;
    }

    // The menu bar holds the keyboard with no menu open and no item current: nothing the
    // user can reach from there.
    void giveBackIfIdle() {
        if (QApplication::focusWidget() != bar_ || bar_->activeAction() || QApplication::activePopupWidget()) return;
        QWidget* owner = owner_;
        owner_ = nullptr;
        if (owner && owner->isVisible() && owner->isEnabled() && owner->focusPolicy() != Qt::NoFocus)
            owner->setFocus(Qt::MenuBarFocusReason);
        else
            bar_->clearFocus();
    }

    QMenuBar* bar_;
    QPointer<QWidget> owner_;
};

}  // namespace

void giveKeyboardBackAfterMenus(QMenuBar* bar) {
    if (kScreenReaderWorkarounds) new KeyboardBackAfterMenus(bar);
}

void nameMenusAfterTheirCaptions(QMenuBar* bar) {
    for (QAction* action : bar->actions())
        if (QMenu* menu = action->menu()) menu->setAccessibleName(withoutAccessKey(action->text()));
}

}  // namespace quenlith::ui
