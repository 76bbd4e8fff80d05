#include "ui/widgets/clickablelabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace quenlith::ui {

ClickableLabel::ClickableLabel(Kind kind, QWidget* parent) : QLabel(parent), kind_(kind) {
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
}

void ClickableLabel::setKeyboardActivation(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }

void ClickableLabel::click() { Q_EMIT clicked(); }

bool ClickableLabel::isActivationKey(const QKeyEvent* event) const {
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return focusPolicy() != Qt::NoFocus && plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
}

bool ClickableLabel::event(QEvent* event) {
    // Enter and Space on a focused label are its own, ahead of any shortcut of its window
    // and of the default button of a dialog.
    if (event->type() == QEvent::ShortcutOverride && isActivationKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    // Qt gives a label that takes the focus a text document of its own, built when the label
    // is polished or focused. Ours show plain text, which the label draws as well without it,
    // and the document cost more at start-up than all the other labels of a window together.
    // Workaround of QLabel, seen with Qt 6.4 and 6.8.2; see docs/workarounds.md.
    if (event->type() == QEvent::Polish) return QFrame::event(event);
    return QLabel::event(event);
}

void ClickableLabel::focusInEvent(QFocusEvent* event) { QFrame::focusInEvent(event); }

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) Q_EMIT clicked();
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
    if (isActivationKey(event)) {
        event->accept();
        // A held key opens a page once, not once per repeat.
        if (!event->isAutoRepeat()) Q_EMIT clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
    if (text().isEmpty())
        QLabel::paintEvent(event);
    else
        paintText();
    if (hasFocus()) paintFocusFrame();
}

void ClickableLabel::paintText() {
    // Laid out line by line as a text document lays out one paragraph: lines of whole pixels,
    // and a block centred to the pixel above, not rounded, where it does not fill the label.
    const QRect box = contentsRect();
    QTextOption option(QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    QTextLayout layout(text(), font());
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    qreal top = 0;
    if (alignment() & Qt::AlignVCenter) top = std::floor(std::max((box.height() - height) / 2, 0.0));
    if (alignment() & Qt::AlignBottom) top = std::floor(std::max(box.height() - height, 0.0));

    QPainter painter(this);
    drawFrame(&painter);
    painter.setClipRect(box);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(box.left(), box.top() + top));
}

void ClickableLabel::paintFocusFrame() {
    // As the style does for buttons, the frame shows once the keyboard is in use.
    QStyleOptionFocusRect option;
    option.initFrom(this);
    if (!(option.state & QStyle::State_KeyboardFocusChange)) return;
    // Around the part that shows: a label may run past the edge of its panel. Dashes of the
    // text colour over the background colour stand out on any picture or banner.
    const QRect frame = contentsRect().intersected(visibleRegion().boundingRect()).adjusted(0, 0, -1, -1);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(backgroundRole()), 1));
    painter.drawRect(frame);
    painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DashLine));
    painter.drawRect(frame);
}

}  // namespace quenlith::ui
