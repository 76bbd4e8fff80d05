#pragma once
#include <QLabel>

namespace quenlith::ui {

// A label the whole of which can be clicked: link labels and the invitation picture.
// Shows the pointing-hand cursor. With keyboard activation it also takes the focus, shows
// it once the keyboard is in use (a link in reverse, a picture with a ring), and answers
// Space and Enter like a click.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    // What the label is to assistive technology: a link to a page, or a picture that acts.
    enum class Kind { Link, Picture };

    explicit ClickableLabel(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    void setKeyboardActivation(bool on);

    // Acts as a click of the mouse does.
    void click();

Q_SIGNALS:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isActivationKey(const QKeyEvent* event) const;
    bool showsKeyboardFocus() const;
    void paintText();
    void paintFocusRing();

    Kind kind_;
    bool pressed_ = false;
};

}  // namespace quenlith::ui
