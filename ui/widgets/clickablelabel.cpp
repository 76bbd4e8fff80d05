#include "ui/widgets/clickablelabel.h"

#include "ui/widgets/focusring.h"
#include "ui/widgets/look.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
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

bool ClickableLabel::showsKeyboardFocus() const {
    // As the style does for buttons, the focus shows once the keyboard is in use.
    return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
    if (text().isEmpty()) {
        QLabel::paintEvent(event);
        if (showsKeyboardFocus()) paintFocusRing();
    } else {
        paintText();
    }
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
    QColor ink = palette().color(foregroundRole());
    if (showsKeyboardFocus()) {
        // A focused link shows in reverse, its text in the colour of its background on a
        // block of its text colour: the whole label changes as much as its text stands out.
        // Only the part that shows: a label may run past the edge of its panel.
        painter.fillRect(box.intersected(visibleRegion().boundingRect()), ink);
        ink = palette().color(backgroundRole());
    }
    painter.setClipRect(box);
    painter.setPen(ink);
    layout.draw(&painter, QPointF(box.left(), box.top() + top));
}

void ClickableLabel::paintFocusRing() {
    // A picture gets a ring of its text colour over a halo of its background, which stands
    // out on any picture.
    const QRect edge = contentsRect().intersected(visibleRegion().boundingRect());
    const QColor background = palette().color(backgroundRole());
    QColor ring = palette().color(foregroundRole());
    if (contrastRatio(ring, background) < FocusRingContrast) ring = focusRingColour(palette(), {background});
    QPainter painter(this);
    drawFocusRing(painter, edge, ring, background);
}

}  // namespace quenlith::ui
