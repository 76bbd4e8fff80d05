// Each window as assistive technology and the window system see it: a window (frame or
// dialog) named by its caption, with a close button and neither minimise nor maximise; and
// the reading window's description, which a screen reader speaks as the window comes up.
#include "oracle/reading.h"
#include "recordingoutside.h"
#include "testmain.h"
#include "ui/frmabout.h"
#include "ui/frmdisplay.h"
#include "ui/frmmain.h"
#include "ui/frmnagscreen2.h"
#include "ui/hooks.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <functional>
#include <memory>

using namespace quenlith;
using namespace quenlith::ui;
using testing::RecordingOutside;

namespace {

using WindowMaker = std::function<std::unique_ptr<QWidget>(RecordingOutside&)>;

// The values that draw `symbol` with the first picture.
oracle::Reading readingOf(int symbol) { return oracle::composeReading((symbol - 0.5) / 360, 0.0); }

std::unique_ptr<QWidget> readingWindowFor(int symbol) {
    auto display = std::make_unique<frmDisplay>(nullptr);
    display->showReading(readingOf(symbol));
    return display;
}

QAccessibleInterface* accessibleOf(QWidget* window) { return QAccessible::queryAccessibleInterface(window); }

}  // namespace

Q_DECLARE_METATYPE(WindowMaker)
Q_DECLARE_METATYPE(QAccessible::Role)

class AccessibleWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingOutside> world_;

private Q_SLOTS:
    void init() { world_ = std::make_unique<RecordingOutside>(); }
    void cleanup() {
        hooks() = {};
        const QString problems = world_->problems();
        world_.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void windows_areWindowsNamedByTheirCaption_data() {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::newRow("main") << WindowMaker([](RecordingOutside&) { return std::make_unique<frmMain>(); })
                              << QAccessible::Window;
        // Dialogs: a screen reader announces a dialog with what it says, a frame by its title alone.
        QTest::newRow("reading") << WindowMaker([](RecordingOutside&) { return readingWindowFor(135); })
                                 << QAccessible::Dialog;
        QTest::newRow("about") << WindowMaker([](RecordingOutside&) { return std::make_unique<frmAbout>(); })
                               << QAccessible::Dialog;
        QTest::newRow("closing") << WindowMaker([](RecordingOutside& world) {
            world.queueRandom({0.0});  // the support message
            return std::make_unique<frmNagScreen2>();
        }) << QAccessible::Dialog;
    }
    void windows_areWindowsNamedByTheirCaption() {
        QFETCH(WindowMaker, make);
        QFETCH(QAccessible::Role, role);
        std::unique_ptr<QWidget> window = make(*world_);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        QAccessibleInterface* accessible = accessibleOf(window.get());
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), role);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Quenlith v1.15"));
        QCOMPARE(accessible->parent(), QAccessible::queryAccessibleInterface(qApp));
        QVERIFY(accessible->childCount() > 0);

        const Qt::WindowFlags flags = window->windowHandle()->flags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(window->minimumSize(), window->maximumSize());
    }

    void reading_descriptionSpeaksHeadingSymbolAndInterpretation_data() {
        QTest::addColumn<int>("symbol");
        QTest::newRow("with an interpretation") << 135;
        QTest::newRow("without an interpretation") << 57;
    }
    void reading_descriptionSpeaksHeadingSymbolAndInterpretation() {
        QFETCH(int, symbol);
        const oracle::Reading reading = readingOf(symbol);
        std::unique_ptr<QWidget> window = readingWindowFor(symbol);
        const QString description = accessibleOf(window.get())->text(QAccessible::Description);

        // In reading order, each part a sentence of its own; the number is left for review.
        QString expected = reading.heading() + QStringLiteral(". ") + reading.symbol;
        if (!reading.interpretation.isEmpty()) expected += u' ' + reading.interpretation;
        QCOMPARE(description, expected);
        QVERIFY(!description.contains(QStringLiteral("Number")));
    }

    void reading_eachNewReadingHasItsOwnDescription() {
        std::unique_ptr<QWidget> first = readingWindowFor(1);
        std::unique_ptr<QWidget> second = readingWindowFor(360);
        const QString secondDescription = accessibleOf(second.get())->text(QAccessible::Description);
        QVERIFY(secondDescription.startsWith(readingOf(360).heading()));
        QVERIFY(!secondDescription.contains(readingOf(1).symbol));
    }
};

QUENLITH_TEST_MAIN(AccessibleWindowsTest)
#include "test_accessiblewindows.moc"
