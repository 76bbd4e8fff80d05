#include "ui/accessibility/accessiblenotice.h"

#include "ui/accessibility/accessiblefactory.h"

#include <QAccessibleWidget>

namespace quenlith::ui {
namespace {

// Asked first with the panel's own class, which no factory of Qt's knows.
QAccessibleInterface* accessibleNoticeFor(const QString& className, QObject* object) {
    Q_UNUSED(className);
    if (auto* panel = qobject_cast<NoticePanel*>(object)) return new QAccessibleWidget(panel, QAccessible::Notification);
    return nullptr;
}

}  // namespace

void installAccessibleNotice() { installFactoryOnce<accessibleNoticeFor>(); }

NoticePanel::NoticePanel(QWidget* parent) : QFrame(parent) {}

NoticePanel::~NoticePanel() = default;

}  // namespace quenlith::ui
