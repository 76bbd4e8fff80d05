#include "ui/widgets/focusring.h"

#include "ui/widgets/look.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace quenlith::ui {

QColor focusRingColour(const QPalette& palette, std::initializer_list<QColor> surfaces) {
    // Against each surface as a style shades it: a face drawn as a gradient is a little
    // lighter at the top and darker at the bottom than its colour.
    const auto standsOut = [&surfaces](const QColor& candidate) {
        double least = 21;
        for (const QColor& surface : surfaces)
            least = std::min({least, contrastRatio(candidate, surface.lighter(112)),
                              contrastRatio(candidate, surface.darker(112))});
        return least;
    };
    const QColor candidates[] = {palette.color(QPalette::Highlight), palette.color(QPalette::WindowText),
                                 palette.color(QPalette::ButtonText), colour::Black, colour::White};
    QColor best = candidates[0];
    for (const QColor& candidate : candidates) {
        if (standsOut(candidate) >= FocusRingContrast) return candidate;
        if (standsOut(candidate) > standsOut(best)) best = candidate;
    }
    return best;
}

void drawFocusRing(QPainter& painter, const QRect& edge, const QColor& ring, const QColor& halo) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto frame = [&painter](const QRect& outer, int width, const QColor& colour) {
        const QRect inner = outer.adjusted(width, width, -width, -width);
        painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
        painter.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), width), colour);
        painter.fillRect(QRect(outer.left(), inner.top(), width, inner.height()), colour);
        painter.fillRect(QRect(inner.right() + 1, inner.top(), width, inner.height()), colour);
    };
    frame(edge, FocusRingWidth, ring);
    if (halo.isValid()) frame(edge.adjusted(FocusRingWidth, FocusRingWidth, -FocusRingWidth, -FocusRingWidth), 1, halo);
    painter.restore();
}

namespace {

bool showsKeyboardFocus(const QStyleOption* option) {
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

// Text boxes and framed text: their text, its selection and the scroll area's viewport
// cover the inside of their frames, so their ring lies on top of them, in a focus frame.
// The ring goes just inside a control's outline, where its face begins: against the face,
// not against the dark line around it, is where a change shows.
QRect insideOutline(const QRect& control) { return control.adjusted(1, 1, -1, -1); }

// Where the ring of a text control goes in its focus frame, which covers the control
// exactly: framed text keeps its scroll bar clear, so the ring is drawn on the text alone.
QRect ringEdgeIn(const QWidget* control, const QRect& frame) {
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(control))
        return area->viewport()->geometry().translated(frame.topLeft());
    return insideOutline(frame);
}

bool isTextControl(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget);
}

class ProgramStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void polish(QApplication* application) override {
        QProxyStyle::polish(application);
        // Follows the keyboard from one text control to the next. Assistive technology
        // passes over focus frames, so the frame adds nothing to what a screen reader reads.
        focusFollower_ = QObject::connect(application, &QApplication::focusChanged, application,
                                          [this](QWidget*, QWidget* now) { frameTextControl(now); });
    }
    void unpolish(QApplication* application) override {
        QObject::disconnect(focusFollower_);
        delete textFrame_;
        QProxyStyle::unpolish(application);
    }
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // The frame lies on the control's own edge, not around it: nothing beside it is covered.
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_FocusFrame_AboveWidget) return 1;
        // Only the ring belongs to the frame: clicks and the control's own drawing go through.
        if (hint == SH_FocusFrame_Mask) {
            if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData)) {
                const auto* frame = qobject_cast<const QFocusFrame*>(widget);
                const QRect edge = frame && frame->widget() ? ringEdgeIn(frame->widget(), option->rect) : option->rect;
                const QRect inside = edge.adjusted(FocusRingWidth, FocusRingWidth, -FocusRingWidth, -FocusRingWidth);
                mask->region = QRegion(edge).subtracted(QRegion(inside));
                return 1;
            }
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_FocusFrame) {
            const auto* frame = qobject_cast<const QFocusFrame*>(widget);
            const QWidget* control = frame ? frame->widget() : nullptr;
            if (control && control->hasFocus() && control->window()->testAttribute(Qt::WA_KeyboardFocusChange))
                drawFocusRing(*painter, ringEdgeIn(control, option->rect),
                              focusRingColour(control->palette(), {control->palette().color(QPalette::Base),
                                                                    control->palette().color(QPalette::Button)}));
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButtonBevel && showsKeyboardFocus(option)) {
            drawFocusRing(*painter, insideOutline(option->rect),
                          focusRingColour(option->palette, {option->palette.color(QPalette::Button)}));
        }
    }

private:
    void frameTextControl(QWidget* now) {
        if (now && isTextControl(now) && now->parentWidget()) {
            if (!textFrame_) textFrame_ = new QFocusFrame(now->parentWidget());
            textFrame_->setWidget(now);
            textFrame_->update();
        } else if (textFrame_) {
            textFrame_->setWidget(nullptr);
        }
    }

    QMetaObject::Connection focusFollower_;
    QPointer<QFocusFrame> textFrame_;
};

}  // namespace

QStyle* makeProgramStyle() { return new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

}  // namespace quenlith::ui
