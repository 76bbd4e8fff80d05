// What the windows spare Qt's painting and its memory: a link label that takes the focus
// builds no text document of its own, and the style caches no painted pieces, which each
// reading would otherwise leave behind for good.
#include "oracle/oracle.h"
#include "recordingoutside.h"
#include "testmain.h"
#include "ui/widgets/clickablelabel.h"
#include "ui/windows/frmdisplay.h"

#include <QPixmap>
#include <QPixmapCache>
#include <QVBoxLayout>

#include <memory>

using namespace quenlith;
using namespace quenlith::ui;

namespace {

// Qt's text document behind a label: a QWidgetTextControl among the label's children.
bool hasTextDocument(QWidget* label) {
    for (QObject* child : label->findChildren<QObject*>())
        if (qstrcmp(child->metaObject()->className(), "QWidgetTextControl") == 0) return true;
    return false;
}

}  // namespace

class PaintCostsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void link_focusedBuildsNoTextDocument() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* link = new ClickableLabel(ClickableLabel::Kind::Link);
        link->setText(QStringLiteral("Click here to visit the home page"));
        link->setKeyboardActivation(true);
        layout->addWidget(link);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        link->setFocus(Qt::TabFocusReason);
        QVERIFY(link->hasFocus());
        link->grab();  // painted with the focus shown
        QVERIFY(!hasTextDocument(link));
    }

    void readingWindow_leavesNoPaintedPiecesCached() {
        testing::RecordingOutside world;
        auto display = std::make_unique<frmDisplay>(nullptr);
        display->showReading(oracle::composeReading((135 - 0.5) / 360, 0.0));
        display->show();
        QVERIFY(QTest::qWaitForWindowExposed(display.get()));
        display->grab();
        // A piece put in the cache now is not kept: the cache holds nothing at all.
        QPixmap piece(16, 16);
        piece.fill(Qt::red);
        QPixmapCache::insert(QStringLiteral("quenlith-test-piece"), piece);
        QPixmap found;
        QVERIFY(!QPixmapCache::find(QStringLiteral("quenlith-test-piece"), &found));
    }
};

QUENLITH_TEST_MAIN(PaintCostsTest)
#include "test_paintcosts.moc"
