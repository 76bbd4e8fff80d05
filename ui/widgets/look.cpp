#include "ui/widgets/look.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace quenlith::ui {

namespace {

// DejaVu Sans shares Verdana's shapes but runs a little wider; narrowed by 4 % it keeps
// every caption inside the box that was measured for the original face.
QFont faceOrFallback(const QString& family, bool hasFamily, double points, int style) {
    QFont font;
    font.setFamilies({hasFamily ? family : QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    if (!hasFamily) font.setStretch(96);
    font.setPointSizeF(points * textScale());
    font.setBold(style & Bold);
    font.setUnderline(style & Underlined);
    return font;
}

// A real face of that family only: hasFamily() would also accept a fontconfig alias that
// leads to another font, and resolving aliases is a good part of the start-up's font work.
bool isInstalled(const QString& family) { return QFontDatabase::families().contains(family, Qt::CaseInsensitive); }

// The general font a desktop starts with: GNOME's Cantarell at 11 points, Plasma's Noto Sans
// at 10, qt6ct's DejaVu LGC Sans at 12 (its own default when its settings name no font, as
// when only a colour scheme was chosen), and Qt's own 9 points where the desktop names no font.
// A larger DPI or GNOME's large text scale the screen's points instead and leave these alone.
double usualPoints(const QString& family) {
    struct Usual {
        const char16_t* family;
        double points;
    };
    static constexpr Usual desktops[] = {{u"Cantarell", 11.0}, {u"Noto Sans", 10.0}, {u"DejaVu LGC Sans", 12.0}};
    for (const Usual& usual : desktops)
        if (family.compare(QStringView(usual.family), Qt::CaseInsensitive) == 0) return usual.points;
    return 9.0;
}

double relativeLuminance(const QColor& colour) {
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// Puts the button's face together again whenever the desktop's palette changes.
class ReadableFace : public QObject {
public:
    ReadableFace(QWidget* button, const QColor& text) : QObject(button), button_(button), text_(text) {
        apply();
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button_ && (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::StyleChange))
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void apply() {
        // Only the roles set here are the button's own; the rest still come from its window.
        QPalette palette;
        palette.setColor(QPalette::ButtonText, text_);
        const QColor desktopFace = QApplication::palette(button_).color(QPalette::Button);
        if (contrastRatio(text_, desktopFace) < ReadableContrast) {
            const QPalette light = button_->style()->standardPalette();
            QPalette::ColorRole faceRoles[] = {QPalette::Button, QPalette::Light, QPalette::Midlight,
                                               QPalette::Mid, QPalette::Dark, QPalette::Shadow};
            for (QPalette::ColorRole role : faceRoles)
                for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                    palette.setColor(group, role, light.color(group, role));
        }
        button_->setPalette(palette);
    }

    QWidget* button_;
    QColor text_;
};

}  // namespace

double textScaleFor(const QFont& desktopFont) {
    const double points = desktopFont.pointSizeF();
    if (points <= 0) return 1.0;
    return std::max(1.0, points / usualPoints(desktopFont.family()));
}

double textScale() {
    static const double scale = [] {
        // Never so large that a window leaves the screen: the closing screen is the widest,
        // the reading window with its menu bar the tallest, and the window manager adds a
        // frame and a title bar that do not grow with our text.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect room = screen ? screen->availableGeometry() : QRect();
        const QSizeF widestTallest(741, 441 + 22);
        const QSize frame(20, 40);
        double fitting = room.isEmpty() ? 1.0
                                        : std::min((room.width() - frame.width()) / widestTallest.width(),
                                                   (room.height() - frame.height()) / widestTallest.height());
        return std::max(1.0, std::min(textScaleFor(QGuiApplication::font()), fitting));
    }();
    return scale;
}

int px(int twips) {
    const double scale = textScale();
    if (scale == 1.0) return (twips * 2 + 15) / 30;  // rounded to the nearest pixel, as ever
    return int(std::lround(twips * scale / 15.0));
}

QRect twipsRect(int left, int top, int width, int height) {
    // Grown sizes round up: a box keeps room for the text that grew with it.
    const double scale = textScale();
    auto size = [scale](int twips) { return scale == 1.0 ? px(twips) : int(std::ceil(twips * scale / 15.0)); };
    return QRect(px(left), px(top), size(width), size(height));
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void fixButtonText(QWidget* button, const QColor& text) { new ReadableFace(button, text); }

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
