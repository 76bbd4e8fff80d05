#include "ui/windows/banners.h"

#include "ui/windows/hooks.h"
#include "ui/accessibility/showingorder.h"
#include "ui/widgets/look.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>

namespace quenlith::ui {

using links::LinkTarget;

QString topBannerText() {
    return QStringLiteral("The Most Popular Online Mystic Discussion Board. Best Resource For Everything Mystic. Visit ") +
           links::HomeSiteHost() + QStringLiteral(" Now");
}

QString fullyBrandedBannerText() {
    return QStringLiteral(
        "Home Business Opportunity. Start your own Internet business and make money online. "
        "Get this software fully branded for your website. Click here for more details.");
}

QString coBrandBannerText() {
    return QStringLiteral(
        "Co-brand this software for your site.  Increase loyalty and traffic to your site. "
        "Put your site's name &  link here. See \"Help\" for details.    "
        "Click Here for more info on co-branding.");
}

ClickableLabel* makeLinkLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                              Qt::Alignment alignment, LinkTarget target) {
    auto* label = new ClickableLabel(ClickableLabel::Kind::Link, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setText(text);
    label->setFont(verdana(8.25, Bold | Underlined));
    label->setAlignment(alignment);
    label->setWordWrap(true);
    label->setGeometry(geometry);
    label->setAccessibleName(text);
    label->setKeyboardActivation(true);
    paint(label, colour::White);
    QObject::connect(label, &ClickableLabel::clicked, label, [target] { links::OpenLink(target); });
    return label;
}

void bringToFront(ClickableLabel* front, ClickableLabel* behind) {
    front->raise();
    front->setKeyboardActivation(true);
    behind->setKeyboardActivation(false);
    // Assistive technology hears that one banner now shows and the other no longer does.
    if (front->isVisible()) tellShowing(front, true);
    tellShowing(behind, false);
}

namespace {

// The access key of a menu-bar item that has no menu of its own (Donate) acts at once. Left
// to the menu bar, the key would first make the item current, which assistive technology
// hears as the focus moving to the menu bar, while the keyboard in fact stays where it was.
class ActAtOnceOnAccessKey : public QObject {
public:
    ActAtOnceOnAccessKey(QAction* action, QMenuBar* bar) : QObject(bar), action_(action) {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Shortcut && action_ && action_->isEnabled() && action_->isVisible() &&
            static_cast<QShortcutEvent*>(event)->key() == QKeySequence::mnemonic(action_->text())) {
            action_->trigger();
            // The menu bar still takes Alt as pressed and would give itself the keyboard
            // when Alt is let go; an activation change is one of the things that ends that.
            // Workaround of QMenuBar, seen with Qt 6.4; see docs/workarounds.md.
            QEvent settle(QEvent::ActivationChange);
            QCoreApplication::sendEvent(watched, &settle);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QAction> action_;
};

}  // namespace

void addHelpAndDonate(QMenuBar* bar, const HelpMenuNames& names) {
    auto addLink = [](QMenu* menu, const char* name, const QString& caption, LinkTarget target) {
        QAction* action = menu->addAction(caption, menu, [target] { links::OpenLink(target); });
        action->setObjectName(QString::fromLatin1(name));
    };
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addLink(help, "mnuOnline", QStringLiteral("&Online Help"), LinkTarget::HelpPage);
    addLink(help, "mnuVisit", QStringLiteral("&Visit Us Online"), LinkTarget::HomePage);
    help->addSeparator()->setObjectName(QString::fromLatin1(names.firstSeparator));
    addLink(help, "mnuUpdate", names.updateCaption, LinkTarget::UpdatePage);
    help->addSeparator()->setObjectName(QString::fromLatin1(names.secondSeparator));
    // The modal window opens after the menu's answer: a press from assistive technology returns
    // at once instead of waiting inside its request for the window to close.
    QAction* about = help->addAction(QStringLiteral("&About Software"), help, [help] {
        QMetaObject::invokeMethod(help, [] { call(hooks().showAbout); }, Qt::QueuedConnection);
    });
    about->setObjectName(QStringLiteral("mnuAbout"));

    // A menu-bar item with no menu of its own acts when clicked.
    QAction* donate = bar->addAction(QStringLiteral("&Donate"));
    donate->setObjectName(QStringLiteral("mnuDonate"));
    QObject::connect(donate, &QAction::triggered, bar, [] { links::OpenLink(LinkTarget::DonatePage); });
    new ActAtOnceOnAccessKey(donate, bar);
}

}  // namespace quenlith::ui
