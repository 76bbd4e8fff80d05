// Every control that takes the keyboard shows it: a ring at least 2 px wide along each of its
// edges, standing out at least 3 : 1 from how the same pixels look without the focus, in the
// windows' own colours and under a dark and a high-contrast desktop palette.
#include "oracle/oracle.h"
#include "recordingoutside.h"
#include "testmain.h"
#include "ui/widgets/focusring.h"
#include "ui/widgets/look.h"
#include "ui/windows/frmabout.h"
#include "ui/windows/frmdisplay.h"
#include "ui/windows/frmmain.h"
#include "ui/windows/frmnagscreen2.h"

#include <QAbstractScrollArea>
#include <QPalette>
#include <QStyle>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using namespace quenlith;
using namespace quenlith::ui;
using testing::RecordingOutside;

namespace {

using WindowMaker = std::function<std::unique_ptr<QWidget>(RecordingOutside&)>;
using PaletteMaker = std::function<QPalette()>;

QPalette darkPalette() {
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xf0, 0xf0, 0xf0);
    for (auto role : {QPalette::Window, QPalette::Button}) dark.setColor(role, window);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        dark.setColor(role, text);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Light, window.lighter(150));
    dark.setColor(QPalette::Midlight, window.lighter(125));
    dark.setColor(QPalette::Mid, window.darker(120));
    dark.setColor(QPalette::Dark, window.darker(150));
    dark.setColor(QPalette::Shadow, Qt::black);
    return dark;
}

QPalette highContrastPalette() {
    QPalette contrast(Qt::white, Qt::black);  // white text on black, as high-contrast themes give
    contrast.setColor(QPalette::Highlight, QColor(0xff, 0xff, 0x00));
    contrast.setColor(QPalette::HighlightedText, Qt::black);
    return contrast;
}

// How many of the four pixels nearest an edge, going inwards, change with the focus by at
// least the ring's contrast: 2 or more where a ring 2 px wide lies on the edge.
int ringWidthFrom(const QImage& focused, const QImage& resting, QPoint edge, QPoint inwards) {
    int changed = 0;
    for (int step = 0; step < 4; ++step) {
        const QPoint at = edge + inwards * step;
        if (!QRect(QPoint(), focused.size()).contains(at)) break;
        if (contrastRatio(focused.pixelColor(at), resting.pixelColor(at)) >= FocusRingContrast) ++changed;
    }
    return changed;
}

// The control as it shows on the screen: a label may run past the edge of its panel.
QImage visiblePart(QWidget* control) {
    // Taken from the window, with whatever lies on top of the control.
    const QRect shown = control->visibleRegion().boundingRect();
    const QImage whole = control->window()->grab(QRect(control->mapTo(control->window(), shown.topLeft()), shown.size())).toImage();
    return whole;
}

// What is wrong with the ring of a control, or nothing. Each edge is crossed at five places;
// most of them must show the ring (a glyph of a link's text may touch the edge at one).
QString ringFault(const QImage& focused, const QImage& resting) {
    const int w = focused.width(), h = focused.height();
    const struct {
        const char* side;
        std::function<QPoint(int)> edgeAt;  // the edge's pixel at a fifth along it
        QPoint inwards;
    } sides[] = {{"top", [w](int i) { return QPoint(w * i / 6, 0); }, {0, 1}},
                 {"bottom", [w, h](int i) { return QPoint(w * i / 6, h - 1); }, {0, -1}},
                 {"left", [h](int i) { return QPoint(0, h * i / 6); }, {1, 0}},
                 {"right", [w, h](int i) { return QPoint(w - 1, h * i / 6); }, {-1, 0}}};
    QStringList faults;
    for (const auto& side : sides) {
        QList<int> widths;
        for (int i = 1; i <= 5; ++i) widths << ringWidthFrom(focused, resting, side.edgeAt(i), side.inwards);
        std::sort(widths.begin(), widths.end());
        if (widths[2] < FocusRingWidth)
            faults << QStringLiteral("%1 edge %2 px").arg(QLatin1String(side.side)).arg(widths[2]);
    }
    return faults.join(QStringLiteral(", "));
}

}  // namespace

class FocusRingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setStyle(makeProgramStyle()); }

    void everyControlShowsTheKeyboard_data() {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<PaletteMaker>("palette");
        const std::pair<const char*, WindowMaker> windows[] = {
            {"main", [](RecordingOutside&) { return std::make_unique<frmMain>(); }},
            {"reading",
             [](RecordingOutside&) {
                 auto display = std::make_unique<frmDisplay>(nullptr);
                 display->showReading(oracle::composeReading((135 - 0.5) / 360, 0.0));
                 return std::unique_ptr<QWidget>(std::move(display));
             }},
            {"about", [](RecordingOutside&) { return std::make_unique<frmAbout>(); }},
            {"closing",
             [](RecordingOutside& world) {
                 world.queueRandom({0.0});  // the support message
                 return std::make_unique<frmNagScreen2>();
             }},
        };
        const std::pair<const char*, PaletteMaker> palettes[] = {
            {"own colours", [] { return QApplication::style()->standardPalette(); }},
            {"dark", darkPalette},
            {"high contrast", highContrastPalette},
        };
        for (const auto& [window, make] : windows)
            for (const auto& [scheme, palette] : palettes)
                QTest::addRow("%s, %s", window, scheme) << make << palette;
    }
    void everyControlShowsTheKeyboard() {
        QFETCH(WindowMaker, make);
        QFETCH(PaletteMaker, palette);
        QApplication::setPalette(palette());
        RecordingOutside world;
        const std::unique_ptr<QWidget> window = make(world);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(QApplication::focusWidget());

        // Once round the Tab chain so that the window shows focus as keyboard users see it,
        // then again, each control pictured with the focus and just after losing it.
        std::map<QWidget*, QImage> focused, resting;
        QWidget* first = QApplication::focusWidget();
        for (int round = 0; round < 2; ++round) {
            for (int presses = 0; presses < 40; ++presses) {
                QWidget* before = QApplication::focusWidget();
                QTest::keyClick(before, Qt::Key_Tab);
                QWidget* now = QApplication::focusWidget();
                QVERIFY(now);
                if (round == 1) {
                    resting[before] = visiblePart(before);
                    focused[now] = visiblePart(now);
                }
                if (now == first) break;
            }
        }
        QVERIFY(focused.size() >= 1);
        QStringList faults;
        for (const auto& [control, picture] : focused) {
            // The closing screen's hidden message box takes the keyboard unseen, as it always has.
            if (!resting.count(control) || control->visibleRegion().isEmpty() || !control->isVisible()) continue;
            // Framed text shows its ring around the text, clear of the scroll bar.
            QRect measured(QPoint(), picture.size());
            if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) measured = area->viewport()->geometry();
            const QString fault = ringFault(picture.copy(measured), resting[control].copy(measured));
            if (!fault.isEmpty()) faults << control->objectName() + QStringLiteral(": ") + fault;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QApplication::setPalette(QApplication::style()->standardPalette());
    }
};

QUENLITH_TEST_MAIN(FocusRingTest)
#include "test_focusring.moc"
