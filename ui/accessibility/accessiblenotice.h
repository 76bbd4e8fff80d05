#pragma once
#include <QFrame>

namespace quenlith::ui {

// A panel that assistive technology is offered as a notification: a screen reader speaks its
// accessible name each time it comes into view, wherever the keyboard is. The panel takes
// no focus by this.
class NoticePanel : public QFrame {
    Q_OBJECT
public:
    explicit NoticePanel(QWidget* parent = nullptr);
    ~NoticePanel() override;
};

// Installs the factory behind NoticePanel; installAccessibility does, with all the others.
void installAccessibleNotice();

}  // namespace quenlith::ui
