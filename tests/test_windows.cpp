// The main and reading windows through their real widgets: the reading request with its
// pause, Back, the banners, the links, the clipboard and the keyboard.
#include "expectedsites.h"
#include "oracle/oracle.h"
#include "recordingoutside.h"
#include "screenreaderstandin.h"
#include "testmain.h"
#include "ui/accessibility/accessibility.h"
#include "ui/accessibility/showingorder.h"
#include "ui/windows/banners.h"
#include "ui/widgets/centring.h"
#include "ui/windows/cobrand.h"
#include "ui/windows/frmdisplay.h"
#include "ui/windows/frmmain.h"
#include "ui/windows/hooks.h"
#include "ui/widgets/look.h"
#include "ui/widgets/pictures.h"
#include "ui/windows/programwindow.h"
#include "widgets.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

using namespace quenlith;
using namespace quenlith::ui;
using links::linkAddress;
using links::LinkTarget;
using testing::child;
using testing::clickThroughWindow;
using testing::labelText;
using testing::RecordingOutside;
using testing::accessibleActions;
using testing::accessibleRole;
using testing::pressAccessibly;
using testing::tabVisits;

namespace {

// Values that draw a given symbol and picture.
double forSymbol(int number) { return (number - 0.5) / 360; }
double forPicture(int number) { return (number - 0.5) / 8; }

QAction* action(QWidget* window, const char* name) { return child<QAction>(window, name); }

// The widget that a click at the centre of `target` would reach, found through the window.
QWidget* widgetAtCentreOf(QWidget* target) {
    QWidget* window = target->window();
    return window->childAt(target->mapTo(window, target->rect().center()));
}

QImage pictureOf(QWidget* label) { return static_cast<QLabel*>(label)->pixmap().toImage(); }

void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
QString clipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->text() : QString();
}

void processDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

bool isLink(QWidget* widget) {
    auto* label = qobject_cast<ClickableLabel*>(widget);
    return label && label->kind() == ClickableLabel::Kind::Link;
}

// What the windows tell as showing and as not showing, in order.
QList<std::pair<QWidget*, bool>> toldShowing;
void recordShowing(QWidget* widget, bool showing) { toldShowing.append({widget, showing}); }

// Of everything told about `widget` since the record was last cleared: whether it was ever
// told as showing, and whether the last word was that it shows.
std::pair<bool, bool> everAndLastShowing(QWidget* widget) {
    bool ever = false;
    bool last = false;
    for (const auto& [told, showing] : toldShowing) {
        if (told != widget) continue;
        ever = ever || showing;
        last = showing;
    }
    return {ever, last};
}

}  // namespace

class WindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingOutside> world_;
    QPointer<frmMain> main_;
    int leaves_ = 0;
    int closingScreenLoads_ = 0;
    int closingScreenHides_ = 0;

    frmMain* showMain() {
        main_ = new frmMain();
        main_->show();
        if (!QTest::qWaitForWindowExposed(main_)) qWarning("main window not exposed");
        return main_;
    }

    // Clicks the picture and lets the pause run out at once; returns the reading window.
    frmDisplay* readingFor(int symbol, int picture) {
        world_->queueRandom({forSymbol(symbol), forPicture(picture)});
        world_->setClockStep(3000);
        child<ClickableLabel>(main_, "picFindSabianSymbol")->clicked();
        world_->setClockStep(0);
        return main_ ? main_->readingWindow() : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { installAccessibility(qApp); }
    void init() {
        world_ = std::make_unique<RecordingOutside>();
        leaves_ = 0;
        closingScreenLoads_ = 0;
        closingScreenHides_ = 0;
        hooks().leave = [this] { ++leaves_; };
        hooks().loadClosingScreen = [this] { ++closingScreenLoads_; };
        hooks().hideClosingScreen = [this] { ++closingScreenHides_; };
        hooks().showAbout = {};
    }
    void cleanup() {
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<frmMain*>(window) || qobject_cast<frmDisplay*>(window)) windows << window;
        for (const QPointer<QWidget>& window : windows) delete window.data();
        hooks() = {};
        const QString problems = world_->problems();
        world_.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void request_showsWaitPanelThenTheReading() {
        showMain();
        auto* picture = child(main_, "picFindSabianSymbol");
        auto* wait = child(main_, "picMessage");
        QVERIFY(picture->isVisible());
        QVERIFY(!wait->isVisible());

        world_->queueRandom({forSymbol(135), forPicture(3)});
        bool waitingSeen = false;
        QTimer::singleShot(0, this, [&] {
            waitingSeen = !picture->isVisible() && wait->isVisible() && main_->isVisible() && !main_->readingWindow();
            world_->advanceClock(3000);
        });
        clickThroughWindow(picture);
        QVERIFY(waitingSeen);

        frmDisplay* display = main_->readingWindow();
        QVERIFY(display);
        QVERIFY(display->isVisible());
        QVERIFY(!main_->isVisible());
        QCOMPARE(closingScreenHides_, 1);
        const oracle::SymbolEntry entry = oracle::SymbolCatalogue::entry(135);
        QCOMPARE(labelText(display, "lblName"), QString::fromUtf8("15º Leo"));
        QCOMPARE(labelText(display, "lblSabianSymbolMeaning"), entry.symbol);
        QCOMPARE(child<QPlainTextEdit>(display, "txtDesc")->toPlainText(), entry.interpretation);
        QCOMPARE(labelText(display, "lblNumber"), QStringLiteral("135"));
        QCOMPARE(pictureOf(child(display, "picSabian")), IMGSabian(3, display->devicePixelRatioF()).toImage());
        QVERIFY(pictureOf(child(display, "picSabian")) != IMGSabian(2, display->devicePixelRatioF()).toImage());
    }

    void request_withoutInterpretationShowsTheRest() {
        showMain();
        frmDisplay* display = readingFor(57, 1);
        QVERIFY(display);
        QCOMPARE(labelText(display, "lblName"), QString::fromUtf8("27º Taurus"));
        QCOMPARE(child<QPlainTextEdit>(display, "txtDesc")->toPlainText(), QString());
        QCOMPARE(labelText(display, "lblNumber"), QStringLiteral("57"));
        QVERIFY(!labelText(display, "lblSabianSymbolMeaning").isEmpty());
    }

    void pause_keepsMenusWorkingAndLastsItsLength() {
        showMain();
        world_->queueRandom({forSymbol(1), forPicture(1)});
        bool readingBeforeTime = false;
        QTimer::singleShot(0, this, [&] {
            action(main_, "mnuOnline")->trigger();
            world_->advanceClock(2999);
            QTimer::singleShot(100, this, [&] {
                readingBeforeTime = main_->readingWindow() != nullptr;
                world_->advanceClock(1);
            });
        });
        child<ClickableLabel>(main_, "picFindSabianSymbol")->clicked();
        QVERIFY(!readingBeforeTime);
        QCOMPARE(world_->openedAddresses, QStringList{linkAddress(LinkTarget::HelpPage)});
        QVERIFY(main_->readingWindow());
    }

    void pause_waitsForAModalWindowOpenedDuringIt() {
        showMain();
        world_->queueRandom({forSymbol(40), forPicture(4)});
        bool readingWhileModal = true;
        hooks().showAbout = [&] {
            QDialog about;
            QTimer::singleShot(0, &about, [&] {
                world_->advanceClock(5000);  // the pause is over while the window is open
                QTimer::singleShot(150, &about, [&] {
                    readingWhileModal = main_->readingWindow() != nullptr;
                    about.accept();
                });
            });
            about.exec();
        };
        QTimer::singleShot(0, this, [&] { action(main_, "mnuAbout")->trigger(); });
        child<ClickableLabel>(main_, "picFindSabianSymbol")->clicked();
        QVERIFY(!readingWhileModal);
        QVERIFY(main_->readingWindow());
        QCOMPARE(labelText(main_->readingWindow(), "lblNumber"), QStringLiteral("40"));
    }

    void pause_furtherRequestsDuringItAreIgnored_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("second click") << "click";
        QTest::newRow("Space") << "space";
        QTest::newRow("Enter") << "enter";
    }
    void pause_furtherRequestsDuringItAreIgnored() {
        QFETCH(QString, how);
        showMain();
        auto* picture = child<ClickableLabel>(main_, "picFindSabianSymbol");
        picture->setFocus();
        world_->queueRandom({forSymbol(300), forPicture(6)});  // one reading's worth, no more
        QTimer::singleShot(0, this, [&] {
            if (how == u"click")
                picture->clicked();
            else
                QTest::keyClick(picture, how == u"space" ? Qt::Key_Space : Qt::Key_Return);
            world_->advanceClock(3000);
        });
        picture->clicked();
        QVERIFY(main_->readingWindow());
        QCOMPARE(world_->randomsTaken, 2);
        int readingWindows = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            readingWindows += qobject_cast<frmDisplay*>(window) != nullptr;
        QCOMPARE(readingWindows, 1);
    }

    void pause_leavingDuringItDropsThePendingReading() {
        showMain();
        world_->queueRandom({});
        QTimer::singleShot(0, this, [&] {
            main_->close();
            world_->advanceClock(3000);
        });
        child<ClickableLabel>(main_, "picFindSabianSymbol")->clicked();
        processDeletions();
        QVERIFY(!main_);
        QCOMPARE(leaves_, 1);
        QCOMPARE(world_->randomsTaken, 0);
    }

    void back_restoresTheMainWindowAndNextReadingIsNew() {
        showMain();
        world_->queueRandom({0.0});  // the co-branding banner in front
        main_->CoBrand_Randomize();
        QPointer<frmDisplay> first = readingFor(10, 2);
        QVERIFY(first);
        const QWidget* frontBefore = widgetAtCentreOf(child(main_, "lblCobrand"));

        child<QPushButton>(first, "cmdOK")->click();
        processDeletions();
        QVERIFY(!first);
        QVERIFY(main_->isVisible());
        QVERIFY(child(main_, "picFindSabianSymbol")->isVisible());
        QVERIFY(!child(main_, "picMessage")->isVisible());
        QCOMPARE(leaves_, 0);              // Back is no leave
        QCOMPARE(closingScreenLoads_, 1);  // but its unload loads the closing screen, unseen
        QCOMPARE(closingScreenHides_, 2);  // once after the reading, once at the end of Back
        QCOMPARE(widgetAtCentreOf(child(main_, "lblCobrand")), frontBefore);

        QPointer<frmDisplay> second = readingFor(200, 7);
        QVERIFY(second);
        QCOMPARE(labelText(second, "lblNumber"), QStringLiteral("200"));
        QCOMPARE(child<QPlainTextEdit>(second, "txtDesc")->toPlainText(),
                 oracle::SymbolCatalogue::entry(200).interpretation);
    }

    void back_fromTheFileMenuDoesTheSame() {
        showMain();
        QPointer<frmDisplay> display = readingFor(3, 3);
        action(display, "mnuFileBack")->trigger();
        processDeletions();
        QVERIFY(!display);
        QVERIFY(main_->isVisible());
    }

    void banners_rotationPicksTheFront_data() {
        QTest::addColumn<double>("u");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("front");
        QTest::newRow("0") << 0.0 << 1 << "lblCobrand";
        QTest::newRow("0.25, half to even") << 0.25 << 2 << "lblFullBrand";
        QTest::newRow("0.3") << 0.3 << 3 << "lblCobrand";
        QTest::newRow("0.75, half to even") << 0.75 << 6 << "lblFullBrand";
        QTest::newRow("0.95") << 0.95 << 7 << "lblFullBrand";
    }
    void banners_rotationPicksTheFront() {
        QFETCH(double, u);
        QFETCH(int, n);
        QFETCH(QString, front);
        QCOMPARE(coBrandNumber(u), n);
        showMain();
        world_->queueRandom({u});
        main_->CoBrand_Randomize();
        QWidget* banner = child(main_, "lblFullBrand");
        QCOMPARE(widgetAtCentreOf(banner)->objectName(), front);
    }

    // The bottom banner lying behind the other is never told as showing, and the one in front
    // is: at the start, in a reading, after Back, and when the banners change places.
    void banners_theOneBehindIsNeverToldAsShowing() {
        QUENLITH_NEEDS_SCREENREADER_WORKAROUNDS();
        listenToShowing(recordShowing);
        toldShowing.clear();
        const auto stage = [&](QWidget* window, const char* front, const char* behind) {
            // The window's own report of showing is the sign that everything shown is told.
            if (!QTest::qWaitFor([&] { return everAndLastShowing(window).first; }, 5000)) return false;
            const bool ok = everAndLastShowing(child(window, behind)) == std::pair(false, false) &&
                            everAndLastShowing(child(window, front)).second;
            toldShowing.clear();
            return ok;
        };
        showMain();
        QVERIFY2(stage(main_, "lblFullBrand", "lblCobrand"), "at the start");
        QPointer<frmDisplay> display = readingFor(10, 2);
        QVERIFY2(stage(display, "lblCobrand", "lblFullBrand"), "in the reading");
        child<QPushButton>(display, "cmdOK")->click();
        processDeletions();
        QVERIFY2(stage(main_, "lblFullBrand", "lblCobrand"), "after Back");
        world_->queueRandom({0.0});  // the co-branding banner to the front
        main_->CoBrand_Randomize();
        QCOMPARE(everAndLastShowing(child(main_, "lblFullBrand")), std::pair(false, false));
        QCOMPARE(everAndLastShowing(child(main_, "lblCobrand")).second, true);
        listenToShowing(nullptr);
    }

    void banners_fullyBrandedInFrontWithoutRotation() {
        showMain();
        QCOMPARE(widgetAtCentreOf(child(main_, "lblCobrand"))->objectName(), QStringLiteral("lblFullBrand"));
    }

    void banners_aClickReachesOnlyTheFrontBanner() {
        showMain();
        world_->queueRandom({0.0});
        main_->CoBrand_Randomize();
        clickThroughWindow(child(main_, "lblFullBrand"));
        QCOMPARE(world_->openedAddresses, QStringList{linkAddress(LinkTarget::CoBrandPage)});
    }

    void banners_coBrandShowsOneAmpersand() {
        showMain();
        QVERIFY(labelText(main_, "lblCobrand").contains(QStringLiteral("site's name &  link here")));
        QVERIFY(!labelText(main_, "lblCobrand").contains(QStringLiteral("&&")));
        QVERIFY(labelText(main_, "Label61").endsWith(QStringLiteral("Visit ") + testing::expected::homeSiteHost() + QStringLiteral(" Now")));
    }

    void links_everyItemReachesItsAddress_data() {
        QTest::addColumn<bool>("onReadingWindow");
        QTest::addColumn<QString>("control");
        QTest::addColumn<LinkTarget>("target");
        for (bool reading : {false, true}) {
            const char* window = reading ? "reading " : "main ";
            auto row = [&](const char* control, LinkTarget target) {
                QTest::addRow("%s%s", window, control) << reading << QString::fromLatin1(control) << target;
            };
            row("mnuOnline", LinkTarget::HelpPage);
            row("mnuVisit", LinkTarget::HomePage);
            row("mnuUpdate", LinkTarget::UpdatePage);
            row("mnuDonate", LinkTarget::DonatePage);
            row("Label61", LinkTarget::HomePage);
            row(reading ? "lblCobrand" : "lblFullBrand", reading ? LinkTarget::CoBrandPage : LinkTarget::FullyBrandedPage);
        }
    }
    void links_everyItemReachesItsAddress() {
        QFETCH(bool, onReadingWindow);
        QFETCH(QString, control);
        QFETCH(LinkTarget, target);
        showMain();
        QWidget* window = main_;
        if (onReadingWindow) window = readingFor(100, 4);
        const QByteArray name = control.toLatin1();
        if (control.startsWith(u"mnu"))
            action(window, name.constData())->trigger();
        else
            clickThroughWindow(child(window, name.constData()));
        QCOMPARE(world_->openedAddresses, QStringList{linkAddress(target)});
        QVERIFY(window->isVisible());
    }

    // About opens after the menu item has answered: a press from assistive technology waits
    // inside its request for whatever the item does, and the About window is modal.
    void menus_captionsAndAboutHook() {
        showMain();
        int abouts = 0;
        hooks().showAbout = [&] { ++abouts; };
        QCOMPARE(action(main_, "mnuUpdate")->text(), QStringLiteral("Check for Software &Update"));
        action(main_, "mnuAbout")->trigger();
        QCOMPARE(abouts, 0);
        QTRY_COMPARE(abouts, 1);
        frmDisplay* display = readingFor(5, 5);
        QCOMPARE(action(display, "mnuUpdate")->text(), QStringLiteral("&Check for Software Update"));
        action(display, "mnuAbout")->trigger();
        QCOMPARE(abouts, 1);
        QTRY_COMPARE(abouts, 2);
    }

    // Alt+D acts on Donate where the keyboard is: no menu-bar item becomes current, not even
    // for a moment (assistive technology hears a current item as the focus moving to the menu
    // bar), and the menu bar does not take the keyboard when Alt is let go.
    void menus_donateAccessKeyLeavesTheFocusWhereItIs_data() {
        QTest::addColumn<bool>("onReadingWindow");
        QTest::newRow("main window") << false;
        QTest::newRow("reading window") << true;
    }
    void menus_donateAccessKeyLeavesTheFocusWhereItIs() {
        QFETCH(bool, onReadingWindow);
        showMain();
        QWidget* window = main_;
        if (onReadingWindow) window = readingFor(100, 4);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QMenuBar* bar = programMenuBar(window);
        QVERIFY(bar);

        QTest::keyPress(focused, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(focused, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(world_->openedAddresses, QStringList{linkAddress(LinkTarget::DonatePage)});
        QVERIFY(!bar->activeAction());
        QTest::keyRelease(focused, Qt::Key_Alt);
        // Past the moment the menu bar would let a current item go again: timers fire in the
        // order they are due, so once a later one has fired, the menu bar's have too.
        bool later = false;
        QTimer::singleShot(500, this, [&later] { later = true; });
        QTRY_VERIFY_WITH_TIMEOUT(later, 30000);

        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY(!bar->activeAction());
        QVERIFY(!bar->hasFocus());
    }

    void clipboard_emptiedByEachUseOfTheInterpretation_data() {
        QTest::addColumn<int>("event");
        QTest::newRow("press") << int(QEvent::MouseButtonPress);
        QTest::newRow("release") << int(QEvent::MouseButtonRelease);
        QTest::newRow("move") << int(QEvent::MouseMove);
        QTest::newRow("click") << -1;
    }
    void clipboard_emptiedByEachUseOfTheInterpretation() {
        QFETCH(int, event);
        showMain();
        frmDisplay* display = readingFor(135, 1);
        QWidget* viewport = child<QPlainTextEdit>(display, "txtDesc")->viewport();
        setClipboard(QStringLiteral("copied elsewhere"));
        const QPoint at = viewport->rect().center();
        switch (event) {
        case QEvent::MouseButtonPress: QTest::mousePress(viewport, Qt::LeftButton, {}, at); break;
        case QEvent::MouseButtonRelease: QTest::mouseRelease(viewport, Qt::LeftButton, {}, at); break;
        case QEvent::MouseMove:
            QTest::mouseMove(viewport->window()->windowHandle(), viewport->mapTo(viewport->window(), at));
            break;
        default: QTest::mouseClick(viewport, Qt::LeftButton, {}, at); break;
        }
        QCOMPARE(clipboardText(), QString());
    }

    void clipboard_emptiedByANewInterpretationOnly() {
        showMain();
        setClipboard(QStringLiteral("kept"));
        readingFor(57, 1);  // no interpretation: nothing changes in the box
        QCOMPARE(clipboardText(), QStringLiteral("kept"));
        action(main_->readingWindow(), "mnuFileBack")->trigger();
        readingFor(58, 1);
        QCOMPARE(clipboardText(), QString());
    }

    void keys_enterPressesBackEscPressesExit_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("focusOnText");
        QTest::addColumn<bool>("back");
        QTest::newRow("Enter at once: Back has the focus") << int(Qt::Key_Return) << false << true;
        QTest::newRow("keypad Enter: Back") << int(Qt::Key_Enter) << false << true;
        QTest::newRow("Esc: Exit") << int(Qt::Key_Escape) << false << false;
        QTest::newRow("Enter with no button focused: Exit") << int(Qt::Key_Return) << true << false;
        QTest::newRow("keypad Enter with no button focused: Exit") << int(Qt::Key_Enter) << true << false;
        QTest::newRow("Esc in the interpretation: Exit") << int(Qt::Key_Escape) << true << false;
    }
    void keys_enterPressesBackEscPressesExit() {
        QFETCH(int, key);
        QFETCH(bool, focusOnText);
        QFETCH(bool, back);
        showMain();
        QPointer<frmDisplay> display = readingFor(77, 2);
        QVERIFY(QTest::qWaitForWindowActive(display));
        QVERIFY(child(display, "cmdOK")->hasFocus());
        if (focusOnText) child(display, "txtDesc")->setFocus();
        QTest::keyClick(display, Qt::Key(key));
        processDeletions();
        QVERIFY(!display);
        QCOMPARE(leaves_, back ? 0 : 1);
        QCOMPARE(closingScreenLoads_, back ? 1 : 0);
        QCOMPARE(main_->isVisible(), back);
    }

    // Enter and Esc are the reading window's default and cancel buttons, as in a dialog: the
    // window acts on a key only once the focused control and a screen reader have let it go.
    // A window-wide shortcut would take it before either (Orca's "where am I" is keypad Enter).
    void keys_aKeyTheScreenReaderKeepsNeverActs_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("focusOnText");
        QTest::newRow("Enter on Back") << int(Qt::Key_Return) << false;
        QTest::newRow("keypad Enter on Back") << int(Qt::Key_Enter) << false;
        QTest::newRow("keypad Enter in the interpretation") << int(Qt::Key_Enter) << true;
        QTest::newRow("Esc on Back") << int(Qt::Key_Escape) << false;
        QTest::newRow("Esc in the interpretation") << int(Qt::Key_Escape) << true;
    }
    void keys_aKeyTheScreenReaderKeepsNeverActs() {
        QUENLITH_NEEDS_SCREENREADER_WORKAROUNDS();
        QFETCH(int, key);
        QFETCH(bool, focusOnText);
        showMain();
        QPointer<frmDisplay> display = readingFor(88, 4);
        QVERIFY(QTest::qWaitForWindowActive(display));
        if (focusOnText) child(display, "txtDesc")->setFocus();
        // The program's own key broker, asking a screen reader that keeps this key.
        testing::BrokerInFront front;
        front.standIn->answerFor = [key](const QKeyEvent& typed) {
            return testing::ScreenReaderStandIn::Answer{10, typed.key() == key ? KeyAnswer::Kept : KeyAnswer::Left};
        };
        QTest::keyClick(display->windowHandle(), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QVERIFY(QTest::qWaitFor([&] { return front.standIn->answered == 2; }));  // press and release
        QCoreApplication::processEvents();
        processDeletions();
        QVERIFY(display);
        QVERIFY(display->isVisible());
        QCOMPARE(labelText(display, "lblNumber"), QStringLiteral("88"));
        QCOMPARE(leaves_, 0);
        QCOMPARE(closingScreenLoads_, 0);
        QVERIFY(display->findChildren<QShortcut*>().isEmpty());
    }

    // Space on the picture, Enter on Back, Space again, and so on: the keyboard comes back to
    // the picture after each Back, and rests on no link meanwhile, so that neither Space nor
    // Enter during the wait opens a page.
    void keyboard_readingAfterReadingBySpace_data() {
        QTest::addColumn<QString>("back");
        QTest::newRow("Enter on Back") << "enter";
        QTest::newRow("File > Back") << "menu";
        QTest::newRow("Back clicked") << "click";
    }
    void keyboard_readingAfterReadingBySpace() {
        QFETCH(QString, back);
        showMain();
        QVERIFY(QTest::qWaitForWindowActive(main_));
        auto* picture = child(main_, "picFindSabianSymbol");
        QCOMPARE(QApplication::focusWidget(), picture);
        for (int round = 1; round <= 3; ++round) {
            world_->queueRandom({forSymbol(round), forPicture(round)});
            QWidget* focusWhileWaiting = picture;
            QTimer::singleShot(0, this, [&] {
                focusWhileWaiting = QApplication::focusWidget();
                QTest::keyClick(main_->windowHandle(), Qt::Key_Return);
                QTest::keyClick(main_->windowHandle(), Qt::Key_Space);
                world_->advanceClock(3000);
            });
            QTest::keyClick(main_->windowHandle(), Qt::Key_Space);
            QVERIFY(!isLink(focusWhileWaiting));
            QVERIFY(focusWhileWaiting != picture);
            QPointer<frmDisplay> display = main_->readingWindow();
            QVERIFY(display);
            QCOMPARE(labelText(display, "lblNumber"), QString::number(round));
            QVERIFY(QTest::qWaitForWindowActive(display));
            if (back == u"enter")
                QTest::keyClick(display->windowHandle(), Qt::Key_Return);
            else if (back == u"menu")
                action(display, "mnuFileBack")->trigger();
            else
                clickThroughWindow(child(display, "cmdOK"));
            processDeletions();
            QVERIFY(!display);
            QVERIFY(QTest::qWaitForWindowActive(main_));
            QTRY_COMPARE(QApplication::focusWidget(), picture);
        }
        QCOMPARE(world_->openedAddresses, QStringList());
        QCOMPARE(world_->randomsTaken, 6);
    }

    // The wait is announced: the panel is a notification, which a screen reader speaks as it
    // comes into view without the keyboard going there.
    void accessibility_waitPanelIsANotice() {
        showMain();
        QWidget* wait = child(main_, "picMessage");
        QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(wait);
        QCOMPARE(notice->role(), QAccessible::Notification);
        QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("Please Wait"));
    }

    void readingWindow_alwaysShowsTheCoBrandingBannerLeftAligned() {
        showMain();
        world_->queueRandom({0.25});  // fully-branded in front on the main window
        main_->CoBrand_Randomize();
        frmDisplay* display = readingFor(1, 1);
        auto* banner = child<QLabel>(display, "lblCobrand");
        QCOMPARE(widgetAtCentreOf(banner), banner);
        QVERIFY(banner->alignment() & Qt::AlignLeft);
    }

    void accessibility_everyControlIsNamed() {
        showMain();
        frmDisplay* display = readingFor(135, 3);
        for (QWidget* window : {static_cast<QWidget*>(main_), static_cast<QWidget*>(display)})
            for (QLabel* label : window->findChildren<QLabel*>())
                if (!label->objectName().isEmpty() && !label->objectName().startsWith(u"qt_"))
                    QVERIFY2(!label->accessibleName().isEmpty(), qPrintable(label->objectName()));
        QCOMPARE(child(display, "lblName")->accessibleName(), QString::fromUtf8("15º Leo"));
    }

    void keyboard_tabVisitsTheControlsThenTheLinks_data() {
        QTest::addColumn<bool>("onReadingWindow");
        QTest::addColumn<double>("banner");  // the rotation's value: which banner lies in front
        QTest::addColumn<QStringList>("round");
        // The covered banner is out of reach of the mouse, so of the keyboard too.
        QTest::newRow("main, fully-branded banner in front")
            << false << 0.25 << QStringList{"picFindSabianSymbol", "Label61", "lblFullBrand", "picFindSabianSymbol"};
        QTest::newRow("main, co-branding banner in front")
            << false << 0.0 << QStringList{"picFindSabianSymbol", "Label61", "lblCobrand", "picFindSabianSymbol"};
        QTest::newRow("reading") << true << 0.25
                                 << QStringList{"cmdOK", "cmdExit", "txtDesc", "Label61", "lblCobrand", "cmdOK"};
    }
    void keyboard_tabVisitsTheControlsThenTheLinks() {
        QFETCH(bool, onReadingWindow);
        QFETCH(double, banner);
        QFETCH(QStringList, round);
        showMain();
        world_->queueRandom({banner});
        main_->CoBrand_Randomize();
        QWidget* window = onReadingWindow ? static_cast<QWidget*>(readingFor(12, 1)) : main_.data();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(tabVisits(round.size() - 1), round);
    }

    void keyboard_enterOrSpaceOpensTheFocusedLink_data() {
        QTest::addColumn<bool>("onReadingWindow");
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("key");
        QTest::addColumn<LinkTarget>("target");
        QTest::newRow("main top banner, Enter") << false << "Label61" << int(Qt::Key_Return) << LinkTarget::HomePage;
        QTest::newRow("main front banner, Space") << false << "lblFullBrand" << int(Qt::Key_Space)
                                                  << LinkTarget::FullyBrandedPage;
        QTest::newRow("reading top banner, Space") << true << "Label61" << int(Qt::Key_Space) << LinkTarget::HomePage;
        // Enter on a link is the link's, not the window's Exit.
        QTest::newRow("reading banner, Enter") << true << "lblCobrand" << int(Qt::Key_Return) << LinkTarget::CoBrandPage;
        QTest::newRow("reading banner, keypad Enter") << true << "lblCobrand" << int(Qt::Key_Enter)
                                                      << LinkTarget::CoBrandPage;
    }
    void keyboard_enterOrSpaceOpensTheFocusedLink() {
        QFETCH(bool, onReadingWindow);
        QFETCH(QString, link);
        QFETCH(int, key);
        QFETCH(LinkTarget, target);
        showMain();
        QWidget* window = onReadingWindow ? static_cast<QWidget*>(readingFor(12, 1)) : main_.data();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget* focused = child(window, link);
        focused->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->windowHandle(), Qt::Key(key));
        // A key held down opens the page once, not once per repeat.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(focused, &repeat);
        QCOMPARE(world_->openedAddresses, QStringList{linkAddress(target)});
        QVERIFY(window->isVisible());
        QCOMPARE(leaves_, 0);
        QVERIFY(!main_->readingWindow() == !onReadingWindow);
    }

    void keyboard_focusFrameShowsOnceTheKeyboardIsUsed() {
        showMain();
        QVERIFY(QTest::qWaitForWindowActive(main_));
        auto* link = child<ClickableLabel>(main_, "Label61");
        const QImage unfocused = link->grab().toImage();
        link->setFocus(Qt::MouseFocusReason);
        QCOMPARE(link->grab().toImage(), unfocused);  // no frame after a click
        QTest::keyClick(main_->windowHandle(), Qt::Key_Tab);
        QTest::keyClick(main_->windowHandle(), Qt::Key_Backtab);
        QVERIFY(link->hasFocus());
        const QImage framed = link->grab().toImage();
        // The frame runs along the edges of the part that shows: dashes of the text colour.
        const int y = framed.height() - 1;
        int textColoured = 0;
        for (int x = 0; x < framed.width() - px(60); ++x) textColoured += framed.pixelColor(x, y) == Qt::white;
        QVERIFY2(textColoured > framed.width() / 4, qPrintable(QString::number(textColoured)));
        QVERIFY(framed != unfocused);
    }

    // The interpretation shows the keyboard by a frame in the highlight colour, not only by its
    // caret, and the text inside stays where it was.
    void keyboard_interpretationMarksItsFocus() {
        showMain();
        frmDisplay* display = readingFor(135, 1);
        QVERIFY(display && QTest::qWaitForWindowExposed(display));
        auto* box = child<QPlainTextEdit>(display, "txtDesc");
        const QRect textArea = box->viewport()->geometry();
        const QImage resting = box->grab().toImage();
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->hasFocus());
        const QImage marked = box->grab().toImage();
        QCOMPARE(box->viewport()->geometry(), textArea);
        QCOMPARE(marked.pixelColor(0, marked.height() / 2), box->palette().color(QPalette::Highlight));
        child<QPushButton>(display, "cmdOK")->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!box->hasFocus());
        QCOMPARE(box->viewport()->geometry(), textArea);
        QCOMPARE(box->grab().toImage(), resting);
    }

    void accessibility_linksAndPictureArePressedLikeAClick_data() {
        QTest::addColumn<bool>("onReadingWindow");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("main top banner") << false << "Label61" << int(QAccessible::Link)
                                         << QStringList{linkAddress(LinkTarget::HomePage)};
        QTest::newRow("main front banner") << false << "lblFullBrand" << int(QAccessible::Link)
                                           << QStringList{linkAddress(LinkTarget::FullyBrandedPage)};
        QTest::newRow("reading banner") << true << "lblCobrand" << int(QAccessible::Link)
                                        << QStringList{linkAddress(LinkTarget::CoBrandPage)};
        QTest::newRow("picture: a reading") << false << "picFindSabianSymbol" << int(QAccessible::Graphic) << QStringList();
    }
    void accessibility_linksAndPictureArePressedLikeAClick() {
        QFETCH(bool, onReadingWindow);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QStringList, opened);
        showMain();
        QWidget* window = onReadingWindow ? static_cast<QWidget*>(readingFor(12, 1)) : main_.data();
        QWidget* widget = child(window, control);
        QCOMPARE(int(accessibleRole(widget)), role);
        QCOMPARE(accessibleActions(widget),
                 (QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::setFocusAction()}));
        QVERIFY(!QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty());

        if (opened.isEmpty()) {
            world_->queueRandom({forSymbol(222), forPicture(5)});
            world_->setClockStep(3000);
        }
        pressAccessibly(widget);
        // The press is answered at once; the click follows, so nobody waits out the pause.
        QVERIFY(world_->openedAddresses.isEmpty());
        QVERIFY(!main_->readingWindow() == !onReadingWindow);
        if (opened.isEmpty()) {
            QTRY_VERIFY(main_ && main_->readingWindow());
            QCOMPARE(labelText(main_->readingWindow(), "lblNumber"), QStringLiteral("222"));
        } else {
            QTRY_COMPARE(world_->openedAddresses, opened);
            QVERIFY(window->isVisible());
        }
    }

    void invitation_takesTheKeyboard() {
        showMain();
        auto* picture = child(main_, "picFindSabianSymbol");
        picture->setFocus();
        world_->queueRandom({forSymbol(2), forPicture(2)});
        world_->setClockStep(3000);
        QTest::keyClick(picture, Qt::Key_Space);
        QVERIFY(main_->readingWindow());
    }

    void layout_textsFitTheirBoxesAndPicturesAreSharp() {
        showMain();
        frmDisplay* display = readingFor(1, 1);
        // The longest symbol sentence must fit the three lines of its box.
        int longest = 1;
        for (int n = 1; n <= oracle::SymbolCatalogue::Count; ++n)
            if (oracle::SymbolCatalogue::entry(n).symbol.size() > oracle::SymbolCatalogue::entry(longest).symbol.size())
                longest = n;
        display->showReading(oracle::composeReading(forSymbol(longest), 0));
        for (QWidget* window : {static_cast<QWidget*>(main_), static_cast<QWidget*>(display)}) {
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (label->text().isEmpty() || label->objectName() == u"Label61") continue;  // Label61 is clipped by design
                const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
                QVERIFY2(needed <= label->height(), qPrintable(label->objectName()));
                if (!label->wordWrap())
                    QVERIFY2(label->sizeHint().width() <= label->width() + 1, qPrintable(label->objectName()));
            }
        }
        // Drawn for the screen's pixels, as much larger as the desktop's text is.
        const qreal ratio = display->devicePixelRatioF();
        const QPixmap picture = static_cast<QLabel*>(child(display, "picSabian"))->pixmap();
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(picture.size(), (QSizeF(SabianPictureSize) * ratio * textScale()).toSize());
    }

    // The desktop's general font against the size that desktop ships it at: only a larger
    // one makes the windows grow, in proportion.
    void textScale_followsOnlyALargerDesktopFont_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("scale");
        QTest::newRow("Qt's own default") << "Sans Serif" << 9.0 << 1.0;
        QTest::newRow("qt6ct at 20 points") << "DejaVu Sans" << 20.0 << 20.0 / 9;
        QTest::newRow("smaller than usual") << "DejaVu Sans" << 7.0 << 1.0;
        QTest::newRow("GNOME's default") << "Cantarell" << 11.0 << 1.0;
        QTest::newRow("GNOME, larger") << "Cantarell" << 16.5 << 1.5;
        QTest::newRow("Plasma's default") << "Noto Sans" << 10.0 << 1.0;
        QTest::newRow("Plasma, larger") << "Noto Sans" << 15.0 << 1.5;
        QTest::newRow("qt6ct's own default") << "DejaVu LGC Sans" << 12.0 << 1.0;
        QTest::newRow("qt6ct's own face, larger") << "DejaVu LGC Sans" << 18.0 << 1.5;
        QTest::newRow("sized in pixels") << "DejaVu Sans" << -1.0 << 1.0;
    }
    void textScale_followsOnlyALargerDesktopFont() {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(double, scale);
        QFont desktop(family);
        if (points > 0)
            desktop.setPointSizeF(points);
        else
            desktop.setPixelSize(30);
        QCOMPARE(textScaleFor(desktop), scale);
    }

    // Where a framed window goes on the screen's free area (here 1280 x 770 below a 30-pixel
    // panel): in the middle; one larger than the area keeps its title bar and the side its
    // text starts on in view.
    void centredPosition_keepsTheTitleBarOnTheScreen_data() {
        QTest::addColumn<QSize>("framed");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPoint>("expected");
        const int ltr = Qt::LeftToRight;
        QTest::newRow("fits") << QSize(680, 470) << ltr << QPoint(300, 180);
        QTest::newRow("fits, right to left") << QSize(680, 470) << int(Qt::RightToLeft) << QPoint(300, 180);
        QTest::newRow("exactly the area") << QSize(1280, 770) << ltr << QPoint(0, 30);
        QTest::newRow("too tall") << QSize(680, 830) << ltr << QPoint(300, 30);
        QTest::newRow("too wide") << QSize(1360, 470) << ltr << QPoint(0, 180);
        QTest::newRow("too wide, right to left") << QSize(1360, 470) << int(Qt::RightToLeft) << QPoint(-80, 180);
        QTest::newRow("too large both ways (scale 2)") << QSize(1362, 942) << ltr << QPoint(0, 30);
    }
    void centredPosition_keepsTheTitleBarOnTheScreen() {
        QFETCH(QSize, framed);
        QFETCH(int, direction);
        QFETCH(QPoint, expected);
        const QRect available(0, 30, 1280, 770);
        QCOMPARE(centredPosition(framed, available, Qt::LayoutDirection(direction)), expected);
    }
};

QUENLITH_TEST_MAIN(WindowsTest)
#include "test_windows.moc"
