// The About window through its real widgets, shown modally the way Help > About Software
// shows it: its texts, its keys, its links, where it appears, and the window it returns to.
#include "links/links.h"
#include "recordingoutside.h"
#include "expectedsites.h"
#include "testmain.h"
#include "ui/widgets/clickablelabel.h"
#include "ui/windows/frmabout.h"
#include "ui/windows/frmdisplay.h"
#include "ui/windows/frmmain.h"
#include "ui/windows/hooks.h"
#include "ui/windows/loadedwindows.h"
#include "widgets.h"
#include "controllook.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>

using namespace quenlith;
using namespace quenlith::ui;
using links::linkAddress;
using links::LinkTarget;
using namespace quenlith::testing;

namespace {

// Shows the About window as the menu does and runs `whileOpen` on it once it is up; the
// window is closed afterwards if `whileOpen` left it open. Returns the window, gone by then.
QPointer<QWidget> runAbout(const std::function<void(QWidget*)>& whileOpen) {
    QPointer<QWidget> shown;
    bool cameUp = false;
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        cameUp = shown && QTest::qWaitForWindowActive(shown);
        if (!cameUp) return;
        whileOpen(shown);
        if (shown && shown->isVisible()) shown->close();
    });
    showAboutModal();
    if (!cameUp) qWarning("the About window did not come up as the active modal window");
    return shown;
}

// Presses Help > About Software on `window`: the menu answers at once and the About window
// comes up right after, modal; `whileOpen` runs on it, then Esc closes it. False when the
// press did not answer before the window came, or the window never came up or closed.
bool pressAboutMenu(QWidget* window, const std::function<void(QWidget*)>& whileOpen = {}) {
    bool closed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* about = QApplication::activeModalWidget();
        if (!about) return;
        watch.stop();
        if (whileOpen) whileOpen(about);
        QTest::keyClick(about, Qt::Key_Escape);
        closed = true;
    });
    watch.start(10);
    child<QAction>(window, "mnuAbout")->trigger();
    if (closed) return false;  // the press waited until the window had come and gone
    return QTest::qWaitFor([&] { return closed; });
}

}  // namespace

class AboutTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingOutside> world_;

private Q_SLOTS:
    void init() { world_ = std::make_unique<RecordingOutside>(); }
    void cleanup() {
        for (const QPointer<QWidget>& window : loadedWindows()) delete window.data();
        hooks() = {};
        const QString problems = world_->problems();
        world_.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void window_textsAndRoles() {
        bool modalForAll = false;
        bool ownedByNone = false;
        bool okFocusedAndDefault = false;
        QString title, name, description, homePage, offer, details;
        QSize size;
        QPointer<QWidget> about = runAbout([&](QWidget* window) {
            modalForAll = window->windowModality() == Qt::ApplicationModal;
            ownedByNone = !window->parentWidget();
            auto* ok = child<QPushButton>(window, "cmdOK");
            okFocusedAndDefault = QApplication::focusWidget() == ok && ok->isDefault() && ok->text() == u"&OK";
            title = window->windowTitle();
            size = window->size();
            name = labelText(window, "Label2");
            description = labelText(window, "Label1");
            homePage = labelText(window, "lblHomePage");
            offer = labelText(window, "Label3");
            details = labelText(window, "lblCobrand");
        });
        QVERIFY(!about);  // destroyed on close
        QVERIFY(modalForAll);
        QVERIFY(ownedByNone);
        QVERIFY(okFocusedAndDefault);
        QCOMPARE(title, QStringLiteral("Quenlith v" QUENLITH_EXPECTED_VERSION));
        QCOMPARE(size, QSize(401, 273));
        QCOMPARE(name, QStringLiteral("Quenlith v" QUENLITH_EXPECTED_VERSION));
        const QString given = QStringLiteral(
            "Sabian Symbols are 360 symbolic images and messages corresponding to the 360 degrees of the zodiac. "
            "This is a self explanatory software that guides you to find solutions to your problems. ");
        QVERIFY2(description.startsWith(given), qPrintable(description));
        const QString notice = description.mid(given.size());
        QVERIFY(notice.endsWith(u'.') && notice.count(u". ") == 0 && notice.contains(QStringLiteral("rights")));
        QCOMPARE(homePage, QStringLiteral("Click here to visit ") + testing::expected::homeSiteBase());
        QCOMPARE(offer, QStringLiteral("Home Business Opportunity. Start your own Internet business and make money "
                                       "online. Get this software fully branded for your website."));
        QCOMPARE(details, QStringLiteral("Click here for more details"));
    }

    void keys_closeTheWindow_data() {
        QTest::addColumn<int>("key");  // 0: the close box
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Space on OK") << int(Qt::Key_Space);
        QTest::newRow("close box") << 0;
    }
    void keys_closeTheWindow() {
        QFETCH(int, key);
        bool closedByIt = false;
        QPointer<QWidget> about = runAbout([&](QWidget* window) {
            if (key == 0)
                window->close();
            else
                QTest::keyClick(window->windowHandle(), Qt::Key(key));
            closedByIt = !window->isVisible();
        });
        QVERIFY(closedByIt);
        QVERIFY(!about);
        QVERIFY(world_->openedAddresses.isEmpty());
    }

    void links_openTheirPagesAndLeaveTheWindowOpen() {
        bool stillOpen = false;
        runAbout([&](QWidget* window) {
            clickThroughWindow(child(window, "lblHomePage"));
            clickThroughWindow(child(window, "lblCobrand"));
            clickThroughWindow(child(window, "lblCobrand"));
            stillOpen = window->isVisible() && QApplication::activeModalWidget() == window;
            for (const char* link : {"lblHomePage", "lblCobrand"})
                stillOpen = stillOpen && child(window, link)->cursor().shape() == Qt::PointingHandCursor;
        });
        QVERIFY(stillOpen);
        QCOMPARE(world_->openedAddresses,
                 (QStringList{linkAddress(LinkTarget::HomePage), linkAddress(LinkTarget::FullyBrandedPage),
                              linkAddress(LinkTarget::FullyBrandedPage)}));
    }

    void keyboard_tabVisitsOkThenTheLinks() {
        QStringList round;
        runAbout([&](QWidget*) { round = tabVisits(3); });
        QCOMPARE(round, (QStringList{"cmdOK", "lblHomePage", "lblCobrand", "cmdOK"}));
    }

    void keyboard_enterOrSpaceOnALinkOpensItAndTheWindowStays_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("key");
        QTest::addColumn<LinkTarget>("target");
        // Enter on a link is the link's, not the default button's.
        QTest::newRow("home page, Enter") << "lblHomePage" << int(Qt::Key_Return) << LinkTarget::HomePage;
        QTest::newRow("details, keypad Enter") << "lblCobrand" << int(Qt::Key_Enter) << LinkTarget::FullyBrandedPage;
        QTest::newRow("details, Space") << "lblCobrand" << int(Qt::Key_Space) << LinkTarget::FullyBrandedPage;
    }
    void keyboard_enterOrSpaceOnALinkOpensItAndTheWindowStays() {
        QFETCH(QString, link);
        QFETCH(int, key);
        QFETCH(LinkTarget, target);
        bool stillOpen = false;
        bool escCloses = false;
        runAbout([&](QWidget* window) {
            child(window, link)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(window->windowHandle(), Qt::Key(key));
            stillOpen = window->isVisible();
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            escCloses = !window->isVisible();
        });
        QVERIFY(stillOpen);
        QVERIFY(escCloses);
        QCOMPARE(world_->openedAddresses, QStringList{linkAddress(target)});
    }

    void showing_newAndCentredEachTime() {
        QWidget* first = nullptr;
        QPointer<QWidget> firstGuard = runAbout([&](QWidget* window) {
            first = window;
            window->move(5, 5);  // left in a corner
        });
        QVERIFY(!firstGuard);
        // Placed before it is shown, it is centred as closely as the frame, unknown until then, allows.
        QPoint offCentre;
        int frame = 0;
        runAbout([&](QWidget* window) {
            offCentre = window->frameGeometry().center() - window->screen()->availableGeometry().center();
            frame = window->geometry().top() - window->frameGeometry().top();
        });
        QVERIFY2(qAbs(offCentre.x()) <= frame && qAbs(offCentre.y()) <= frame,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }

    void fromTheReadingWindow_theReadingStaysAsItWas() {
        hooks().showAbout = showAboutModal;
        auto* mainWindow = new frmMain();
        mainWindow->show();
        world_->queueRandom({(200 - 0.5) / 360, (6 - 0.5) / 8});
        world_->setClockStep(3000);
        child<ClickableLabel>(mainWindow, "picFindSabianSymbol")->clicked();
        world_->setClockStep(0);
        QPointer<frmDisplay> display = mainWindow->readingWindow();
        QVERIFY(display);
        QVERIFY(QTest::qWaitForWindowActive(display));

        bool blocked = false;
        QVERIFY(pressAboutMenu(display, [&](QWidget*) {
            clickThroughWindow(child(display, "cmdOK"));  // Back, while the About window is up
            blocked = display && display->isVisible() && !mainWindow->isVisible();
        }));

        QVERIFY(blocked);
        QVERIFY(display);
        QVERIFY(display->isVisible());
        QCOMPARE(labelText(display, "lblNumber"), QStringLiteral("200"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Closed, the About window gives the keyboard back to the window it was opened from,
    // where it was; during the wait, when the picture is hidden, to no link, so that Enter or
    // Space there opens no page.
    void closing_keyboardBackWhereItWas_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("focused");
        QTest::newRow("main window") << "main" << "picFindSabianSymbol";
        QTest::newRow("reading window") << "reading" << "cmdOK";
        QTest::newRow("main window, during the wait") << "wait" << "picMessage";
    }
    void closing_keyboardBackWhereItWas() {
        QFETCH(QString, from);
        QFETCH(QString, focused);
        hooks().showAbout = showAboutModal;
        auto* mainWindow = new frmMain();
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow));
        QWidget* window = mainWindow;
        if (from == u"reading") {
            world_->queueRandom({0.5, 0.5});
            world_->setClockStep(3000);
            QTest::keyClick(mainWindow->windowHandle(), Qt::Key_Space);
            world_->setClockStep(0);
            window = mainWindow->readingWindow();
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        auto aboutThenKeys = [&] {
            QVERIFY(pressAboutMenu(window));
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTRY_COMPARE(QApplication::focusWidget(), child(window, focused));
            if (from == u"wait") {
                QTest::keyClick(window->windowHandle(), Qt::Key_Return);
                QTest::keyClick(window->windowHandle(), Qt::Key_Space);
            }
        };
        if (from == u"wait") {
            world_->queueRandom({0.5, 0.5});
            QTimer::singleShot(0, [&] {
                aboutThenKeys();
                world_->advanceClock(3000);
            });
            QTest::keyClick(mainWindow->windowHandle(), Qt::Key_Space);
            QVERIFY(mainWindow->readingWindow());
        } else {
            aboutThenKeys();
        }
        if (QTest::currentTestFailed()) return;
        QCOMPARE(world_->openedAddresses, QStringList());
        QCOMPARE(world_->randomsTaken, from == u"main" ? 0 : 2);
    }

    // Each control where the window's drawing puts it, in its face, colours and pointer.
    void layout_controlsAsDrawnUp_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ControlLook>("look");
        const QColor desktop = QGuiApplication::palette().color(QPalette::Window);
        const QFont bold = verdana(8.25, Bold);
        const QFont link = verdana(8.25, Bold | Underlined);
        QTest::newRow("icon") << QStringLiteral("picIcon") << ControlLook{{150, 150, 510, 510}, {}, {}, desktop};
        QTest::newRow("name") << QStringLiteral("Label2") << ControlLook{{780, 285, 0, 0}, verdana(9.75, Bold), colour::White, {}};
        // The description's box runs past the window's right edge and is cut off there.
        QTest::newRow("description") << QStringLiteral("Label1")
                                     << ControlLook{{360, 840, 5655, 975}, verdana(8.25), colour::Silver, {}};
        QTest::newRow("home link") << QStringLiteral("lblHomePage")
                                   << ControlLook{{1200, 1920, 0, 0}, link, colour::White, {}, Qt::PointingHandCursor};
        QTest::newRow("offer") << QStringLiteral("Label3") << ControlLook{{360, 2520, 5325, 675}, bold, colour::Silver, {}};
        QTest::newRow("details link") << QStringLiteral("lblCobrand")
                                      << ControlLook{{3240, 3240, 0, 0}, link, colour::White, {}, Qt::PointingHandCursor};
        QTest::newRow("OK") << QStringLiteral("cmdOK") << ControlLook{{4680, 3615, 1260, 345}, bold, colour::Black, colour::Silver};
    }

    void layout_controlsAsDrawnUp() {
        QFETCH(QString, name);
        QFETCH(ControlLook, look);
        QStringList wrong{QStringLiteral("not shown")};
        runAbout([&](QWidget* window) {
            if (QWidget* control = child(window, name)) wrong = differences(control, look);
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; ")));
    }

    // A black window crossed by a white rule above the button.
    void layout_blackWindowAndWhiteRule() {
        QColor background, rule;
        QRect ruleGeometry;
        runAbout([&](QWidget* window) {
            background = window->autoFillBackground() ? window->palette().color(QPalette::Window) : QColor();
            QWidget* line = child(window, "Line2");
            ruleGeometry = line->geometry();
            rule = window->grab().toImage().pixelColor(line->geometry().center());
        });
        QCOMPARE(background, colour::Black);
        QCOMPARE(ruleGeometry, QRect(0, px(3480), px(6150), 1));
        QCOMPARE(rule, colour::White);
    }

    void layout_textsFitTheirBoxes() {
        bool checked = false;
        runAbout([&](QWidget* window) {
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (label->text().isEmpty()) continue;
                const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
                QVERIFY2(needed <= label->height(), qPrintable(label->objectName()));
                if (!label->wordWrap())
                    QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
                QVERIFY2(window->rect().contains(label->geometry()), qPrintable(label->objectName()));
            }
            checked = true;
        });
        QVERIFY(checked);
    }
};

QUENLITH_TEST_MAIN(AboutTest)
#include "test_about.moc"
