#pragma once
#include <QLabel>

namespace quenlith::ui {

// A label the whole of which can be clicked: link labels and the invitation picture.
// Shows the pointing-hand cursor. With keyboard activation it also takes the focus and
// answers Space and Enter like a click.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

    void setKeyboardActivation(bool on);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace quenlith::ui
