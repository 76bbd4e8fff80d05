#include "ui/widgets/pushcheckbox.h"

namespace quenlith::ui {

// The caption is given here, not to the base class: by then the button is known as what it
// is, and an assistive technology that is listening sees the right kind of control.
PushCheckBox::PushCheckBox(const QString& caption, QWidget* parent) : QPushButton(parent) {
    setText(caption);
    setCheckable(true);
}

}  // namespace quenlith::ui
