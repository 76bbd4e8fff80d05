#pragma once
#include <QColor>
#include <QWidget>

namespace quenlith::ui {

// A filled circle, like the red dots of the wait panel.
class CircleShape : public QWidget {
public:
    CircleShape(const QColor& colour, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

}  // namespace quenlith::ui
