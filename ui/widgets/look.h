#pragma once
// Shared look of the windows: twips to pixels, the fonts and the colours.
#include <QColor>
#include <QFont>
#include <QRect>

class QFrame;
class QLabel;
class QWidget;

namespace quenlith::ui {

// How much larger than the desktop's usual size the user made its general font, or 1. The
// windows' own fonts, their layout and their pictures grow by it, so that they keep their
// proportions at any text size. Read once, after the application exists.
double textScale();
// The same for a given desktop font: its size against the size the desktop ships that face
// at; 1 for a font sized in pixels.
double textScaleFor(const QFont& desktopFont);

// Window layouts are measured in twips; 15 twips make one pixel at scale 1, and grow with the
// text.
int px(int twips);
QRect twipsRect(int left, int top, int width, int height);

// Verdana where the system has it, else the closest sans-serif that keeps the same width.
enum FontStyle { Regular = 0, Bold = 1, Underlined = 2 };
QFont verdana(double points, int style = Regular);
// The old toolkit's default face, MS Sans Serif, where the system has it; else the same
// family that stands in for Verdana.
QFont msSansSerif(double points, int style = Regular);

namespace colour {
inline const QColor White{255, 255, 255};
inline const QColor Black{0, 0, 0};
inline const QColor Red{255, 0, 0};
inline const QColor Silver{192, 192, 192};
inline const QColor LightYellow{255, 255, 128};
inline const QColor LightCyan{128, 255, 255};
// The old toolkit's "menu text" colour behind white banner text. Taken as black rather than
// from the palette: a dark desktop theme would otherwise put white text on white.
inline const QColor MenuText{0, 0, 0};
}  // namespace colour

// The contrast ratio of two colours as the accessibility guidelines measure it: from 1
// (the same) to 21 (black on white). Text wants 4.5 or more.
double contrastRatio(const QColor& a, const QColor& b);
inline constexpr double ReadableContrast = 4.5;

// A button whose text colour is fixed while its face is left to the desktop: the desktop's
// face as long as the text reads on it, else the style's own light face, so that a dark
// desktop palette never puts the text on a face of nearly its own darkness. Follows later
// changes of the desktop's palette.
void fixButtonText(QWidget* button, const QColor& text);

// A label's text colour, and an opaque background when `background` is valid.
void paint(QWidget* widget, const QColor& text, const QColor& background = QColor());

// A caption-less panel with the etched border of the old toolkit's frames.
QFrame* makePanel(QWidget* parent, const char* name, QRect geometry);

// A plain label; `geometry` with an empty size lets it size itself to its text.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, const QFont& font,
                  const QColor& colour);

}  // namespace quenlith::ui
