#pragma once
#include <QPushButton>

namespace quenlith::ui {

// A check box drawn as a push button: it takes its ticked state from a click, and its
// owner sets it back at once, so it never stays down. To assistive technology it is the
// push button it looks like, with a press action, not a box to tick.
class PushCheckBox : public QPushButton {
    Q_OBJECT
public:
    PushCheckBox(const QString& caption, QWidget* parent);
};

}  // namespace quenlith::ui
