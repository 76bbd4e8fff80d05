#include "ui/look.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>

namespace quenlith::ui {

namespace {

// DejaVu Sans shares Verdana's shapes but runs a little wider; narrowed by 4 % it keeps
// every caption inside the box that was measured for the original face.
QFont faceOrFallback(const QString& family, bool hasFamily, double points, int style) {
    QFont font;
    font.setFamilies({hasFamily ? family : QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    if (!hasFamily) font.setStretch(96);
    font.setPointSizeF(points);
    font.setBold(style & Bold);
    font.setUnderline(style & Underlined);
    return font;
}

// A real face of that family only: hasFamily() would also accept a fontconfig alias that
// leads to another font, and resolving aliases is a good part of the start-up's font work.
bool isInstalled(const QString& family) { return QFontDatabase::families().contains(family, Qt::CaseInsensitive); }

}  // namespace

QFont verdana(double points, int style) {
    static const QString family = QStringLiteral("Verdana");
    static const bool installed = isInstalled(family);
    return faceOrFallback(family, installed, points, style);
}

QFont msSansSerif(double points, int style) {
    static const QString family = QStringLiteral("MS Sans Serif");
    static const bool installed = isInstalled(family);
    return faceOrFallback(family, installed, points, style);
}

void paint(QWidget* widget, const QColor& text, const QColor& background) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::Base, background);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

QFrame* makePanel(QWidget* parent, const char* name, QRect geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel->setGeometry(geometry);
    return panel;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, const QFont& font,
                  const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    paint(label, colour);
    label->setGeometry(geometry);
    if (geometry.size().isEmpty()) label->adjustSize();
    label->setAccessibleName(text);
    return label;
}

}  // namespace quenlith::ui
