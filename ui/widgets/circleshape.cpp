/*
 * Paints an ellipse of one colour filling the widget, while mouse events pass to what lies
 * beneath.
 */
#include "ui/widgets/circleshape.h"

#include <QPainter>

namespace quenlith::ui {

CircleShape::CircleShape(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CircleShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour_, 1));
    painter.setBrush(colour_);
    // Half the 1 px pen falls outside the path, so this inset keeps the edge unclipped: at width
    // 10 the path runs from 0.5 to 9.5.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace quenlith::ui
