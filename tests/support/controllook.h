#pragma once
// How a control of a window is meant to look, from the window's own table of controls, and
// a check of a real control against it: place and size in twips, face, colours and pointer.
#include "ui/widgets/look.h"

#include <QAbstractButton>
#include <QColor>
#include <QCursor>
#include <QMetaType>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace quenlith::testing {

struct ControlLook {
    QRect twips;            // left, top, width, height; a size of 0 × 0: the control sizes itself
    QFont font;             // the face it is meant to have; a default QFont: not checked
    QColor text;            // the colour its text is drawn in; invalid: not checked
    QColor background;      // its face or background; invalid: transparent
    Qt::CursorShape pointer = Qt::ArrowCursor;
};

// What is not as it should be about `control`'s face, colours and pointer (its place and size
// left aside), as one line each; empty when all is right.
inline QStringList faceDifferences(const QWidget* control, const ControlLook& look) {
    QStringList found;
    auto expect = [&found](bool right, const QString& what) {
        if (!right) found << what;
    };
    if (look.font != QFont()) {
        const QFont font = control->font();
        expect(font.families().value(0) == look.font.families().value(0) && font.pointSizeF() == look.font.pointSizeF() &&
                   font.bold() == look.font.bold() && font.underline() == look.font.underline(),
               QStringLiteral("font '%1', not '%2'").arg(font.toString(), look.font.toString()));
    }
    const bool button = qobject_cast<const QAbstractButton*>(control);
    if (look.text.isValid()) {
        const QColor text = control->palette().color(button ? QPalette::ButtonText : QPalette::WindowText);
        expect(text == look.text, QStringLiteral("text %1, not %2").arg(text.name(), look.text.name()));
    }
    if (button) {
        if (look.background.isValid()) {
            const QColor face = control->palette().color(QPalette::Button);
            expect(face == look.background, QStringLiteral("face %1, not %2").arg(face.name(), look.background.name()));
        }
    } else if (look.background.isValid()) {
        const QColor background = control->palette().color(QPalette::Window);
        expect(control->autoFillBackground() && background == look.background,
               QStringLiteral("background %1, not %2").arg(background.name(), look.background.name()));
    } else {
        expect(!control->autoFillBackground(), QStringLiteral("an opaque background where it should be transparent"));
    }
    expect(control->cursor().shape() == look.pointer,
           QStringLiteral("pointer %1, not %2").arg(int(control->cursor().shape())).arg(int(look.pointer)));
    return found;
}

// What is not as it should be about `control`, its place and size too.
inline QStringList differences(const QWidget* control, const ControlLook& look) {
    QStringList found;
    const QRect pixels = ui::twipsRect(look.twips.x(), look.twips.y(), look.twips.width(), look.twips.height());
    if (control->pos() != pixels.topLeft())
        found << QStringLiteral("placed at %1,%2, not %3,%4").arg(control->x()).arg(control->y()).arg(pixels.x()).arg(pixels.y());
    const QSize size = look.twips.size().isEmpty() ? control->sizeHint() : pixels.size();
    if (control->size() != size)
        found << QStringLiteral("sized %1 x %2, not %3 x %4").arg(control->width()).arg(control->height()).arg(size.width()).arg(size.height());
    return found + faceDifferences(control, look);
}

}  // namespace quenlith::testing

Q_DECLARE_METATYPE(quenlith::testing::ControlLook)
