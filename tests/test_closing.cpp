// The closing screen through its real widgets: the support message, Exit and the close box,
// the keyboard, the links, the placeholders and the refer-a-friend form, down to the address
// that reaches the browser.
#include "app/qtoutside.h"
#include "links/links.h"
#include "recordingoutside.h"
#include "expectedsites.h"
#include "testmain.h"
#include "ui/accessibility/accessibility.h"
#include "ui/windows/frmnagscreen2.h"
#include "ui/windows/hooks.h"
#include "ui/windows/loadedwindows.h"
#include "ui/windows/tellafriend.h"
#include "widgets.h"
#include "controllook.h"

#include <QClipboard>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <algorithm>

using namespace quenlith;
using namespace quenlith::ui;
using links::linkAddress;
using links::LinkTarget;
using namespace quenlith::testing;

namespace {

// The trailing CR LF matters: trimmed of spaces this still differs from the bare "Your Message",
// so gaining the focus does not empty the box and a submit accepts the text as a real message.
const QString kMessageInitial = QStringLiteral("Your Message\r\n");

// What a box holds, with the multi-line box's line breaks as CR LF.
QString boxText(QWidget* window, const QString& name) {
    // The box is looked up by object name, and one that is not a QLineEdit is taken to be the
    // QPlainTextEdit without a check, so pass just the names of text boxes here.
    QWidget* box = child(window, name);
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    // toPlainText() separates lines with LF alone, so "Hi" and "you" on two lines read back as
    // "Hi\r\nyou", the form in which the expected texts are written.
    return static_cast<QPlainTextEdit*>(box)->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

// The reverse of boxText(): CR LF becomes LF for the multi-line box, so a text written here and
// read back compares equal. The text is set by program and not typed, so the check on typed spaces
// in the e-mail boxes stays out of it; rows with spaces around an address rely on that.
void setBoxText(QWidget* window, const QString& name, const QString& text) {
    QWidget* box = child(window, name);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else
        static_cast<QPlainTextEdit*>(box)->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// A query read the way a web server reads a form: "&" between fields, the first "=" ends
// the key, "+" is a space, then percent escapes as UTF-8.
QList<std::pair<QString, QString>> formFields(const QString& query) {
    // The plus signs must turn into spaces before the percent escapes are decoded. "a%2Bb+c" first
    // becomes "a%2Bb c" and then "a+b c"; the other way round the encoded plus would be lost as a
    // space. The part is taken by value because replace() changes it in place.
    auto decode = [](QString part) {
        return QUrl::fromPercentEncoding(part.replace(u'+', u' ').toUtf8());
    };
    QList<std::pair<QString, QString>> fields;
    // Splitting comes before decoding, so an ampersand that belongs to a value and arrives as %26
    // does not start a new field.
    for (const QString& field : query.split(u'&')) {
        const qsizetype equals = field.indexOf(u'=');
        // Just the first "=" divides, so "a=b==" gives the key "a" and the value "b==". Without an
        // "=" the index is -1, for which left() returns the whole field: it becomes the key, with
        // a null value.
        fields.append({decode(field.left(equals)), equals < 0 ? QString() : decode(field.mid(equals + 1))});
    }
    return fields;
}

// The order here is the one in which window_captionsAndInitialTexts lists its expected texts,
// index by index, so change both together. It is not the order in which Tab visits the boxes.
const QStringList kBoxes{QStringLiteral("txtName"), QStringLiteral("txtEmail"), QStringLiteral("txtFriendName"),
                         QStringLiteral("txtFriendEmail"), QStringLiteral("txtMessage")};

// Stands in for the browser: receives the address exactly as the desktop would hand it on.
class BrowserRecorder : public QObject {
    Q_OBJECT
public:
    // Kept as QUrl and not as text, so that a test can look at the query in its encoded form.
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls this by its name, given as the string "open", so it has to remain a
    // slot with this signature; a renamed one would still compile.
    void open(const QUrl& url) { opened << url; }
};

}  // namespace

// Drives a real frmNagScreen2 against a RecordingOutside that supplies random numbers, answers
// message boxes and notes opened addresses. Qt Test runs init() and cleanup() around every data
// row, so each row starts with a fresh world and no screen; a test calls load() first and then
// acts on the widgets by object name. A function ending in _data supplies the rows for the one it
// is named after.
class ClosingScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingOutside> world_;
    // Owned here and not by the test functions, so the screen outlives a check that returns early
    // and is destroyed in cleanup() while the world it talks to still exists.
    std::unique_ptr<frmNagScreen2> screen_;
    // Counts the calls of the unloadAllAndEnd hook. The hook is replaced by this counter, so Exit
    // and the close box can be tried without ending the test process.
    int ends_ = 0;

    // Loads the screen with support message `u`; shown as after a leave when `show` is set.
    frmNagScreen2* load(bool show = true, double u = 0.0) {
        // The number must be queued before the screen is constructed, because the constructor
        // already draws it to choose the support message.
        world_->queueRandom({u});
        screen_ = std::make_unique<frmNagScreen2>();
        if (show) {
            screen_->showForLeave();
            // QApplication::focusWidget() is null while no window of the program is active, so
            // tests that send keys to it need this wait. A timeout is just a warning here, which
            // leaves the failure to the checks of the test itself.
            if (!QTest::qWaitForWindowActive(screen_.get())) qWarning("closing screen not active");
        }
        return screen_.get();
    }

    // Fills the four visible boxes and leaves txtMessage alone, so it keeps its initial text,
    // which counts as a message. The arguments run name, address, name, address, unlike the order
    // in which Tab moves through the form.
    void fillForm(const QString& name, const QString& email, const QString& friendName, const QString& friendEmail) {
        setBoxText(screen_.get(), QStringLiteral("txtName"), name);
        setBoxText(screen_.get(), QStringLiteral("txtEmail"), email);
        setBoxText(screen_.get(), QStringLiteral("txtFriendName"), friendName);
        setBoxText(screen_.get(), QStringLiteral("txtFriendEmail"), friendEmail);
    }

    // click() presses the button without moving the focus to it, so a text box that has the focus
    // keeps it and its placeholder does not come back on the way.
    void submit() { child<QPushButton>(screen_.get(), QStringLiteral("cmdSubmit"))->click(); }

private Q_SLOTS:
    // Done once for the whole run, before the first screen is built.
    void initTestCase() { installAccessibility(qApp); }
    void init() {
        world_ = std::make_unique<RecordingOutside>();
        ends_ = 0;
        // The lambda holds this test object, so cleanup() has to clear the hooks again; every row
        // installs its own.
        hooks().unloadAllAndEnd = [this] { ++ends_; };
    }
    // The order counts. The screen goes first, while the hooks and the world are still in place,
    // and the problems are copied out before the world is destroyed. The check stands last because
    // a failing QVERIFY2 returns at once and would skip the remaining clean-up, so that one bad
    // row would disturb the next.
    void cleanup() {
        screen_.reset();
        hooks() = {};
        // The flag is global and duringShutdown_onlyTheUnloadStillEnds raises it; left standing it
        // would make the controls deaf in the tests that follow.
        setShuttingDown(false);
        const QString problems = world_->problems();
        world_.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // Four messages share the range from 0 up to 1 in equal quarters, with the lower edge
    // belonging to the next message: 0.2499 times 4 is 0.9996 and still picks the first, while
    // 0.25 times 4 is exactly 1 and picks the second. The rows sit on these edges, where a
    // rounding slip would show.
    void load_seedsAgainAndPicksTheMessageForTheRun_data() {
        QTest::addColumn<double>("u");
        QTest::addColumn<QString>("message");
        const QString site = testing::expected::homeSiteName();
        const QString first =
            QStringLiteral("Orvanesoft, such as this can be created and maintained only with your support. The best "
                           "way to support Velmora is to visit %1 regularly and take part in the discussions and "
                           "other activities on the board.")
                .arg(site);
        // arg() replaces every %1 with the same site name, so one argument is enough for a text
        // that names the site twice. Two rows share this text, one at each end of the last
        // quarter.
        const QString last = QStringLiteral(
                                 "%1 needs your help. All you need to do is visit %1 regularly and take part in the "
                                 "various discussions and activites to help us maintain and develop more Orvanesoft.")
                                 .arg(site);
        QTest::newRow("0") << 0.0 << first;
        QTest::newRow("just under a quarter") << 0.2499 << first;
        QTest::newRow("a quarter") << 0.25
                                   << QStringLiteral(
                                          "Visit %1 regularly. Support %1 by taking part in the discussions and other "
                                          "activities. These softwares cannot be supported and maintained, without "
                                          "you regularly visiting %1")
                                          .arg(site);
        QTest::newRow("a half") << 0.5
                                << QStringLiteral(
                                       "%1 is a FREE online discussion forum for all things mystic. To help %1 "
                                       "develop and maintain this software visit Velmora regularly.")
                                       .arg(site);
        QTest::newRow("three quarters") << 0.75 << last;
        QTest::newRow("just under one") << 0.999999 << last;
    }
    void load_seedsAgainAndPicksTheMessageForTheRun() {
        QFETCH(double, u);
        QFETCH(QString, message);
        // Loaded without being shown, so that what construction does alone can be told from what
        // showing adds: the message is chosen and the window is listed as loaded, but nothing is
        // visible yet.
        frmNagScreen2* screen = load(false, u);
        QCOMPARE(world_->seedCount, 1);
        QCOMPARE(child<QLabel>(screen, QStringLiteral("Label2"))->text(), message);
        QVERIFY(!screen->isVisible());  // loading alone shows nothing
        QVERIFY(screen->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(loadedWindows().contains(screen));
        // Shown, hidden and shown again, the screen keeps its message. The count of one random
        // number proves that showing does not draw anew, which equal texts alone could not prove.
        screen->showForLeave();
        screen->hide();
        screen->showForLeave();
        QCOMPARE(child<QLabel>(screen, QStringLiteral("Label2"))->text(), message);
        QCOMPARE(world_->randomsTaken, 1);
    }

    void window_captionsAndInitialTexts() {
        frmNagScreen2* screen = load();
        // The version macro has to expand to a string literal, since it is joined to the text in
        // front of it at compile time.
        QCOMPARE(screen->windowTitle(), QStringLiteral("Quenlith v" QUENLITH_EXPECTED_VERSION));
        QCOMPARE(screen->size(), QSize(741, 315));
        QCOMPARE(child<QLabel>(screen, QStringLiteral("Label1"))->text(), QStringLiteral("Quenlith v" QUENLITH_EXPECTED_VERSION));
        QCOMPARE(child<QPushButton>(screen, QStringLiteral("Check1"))->text(),
                 QStringLiteral("Click Here To Visit ") + testing::expected::homeSiteHost() + QStringLiteral(" Now"));
        QCOMPARE(child<QPushButton>(screen, QStringLiteral("cmdClose"))->text(), QStringLiteral("E&xit"));
        QCOMPARE(child<QPushButton>(screen, QStringLiteral("cmdSubmit"))->text(), QStringLiteral("Refer A Friend &Now"));
        QCOMPARE(child<QGroupBox>(screen, QStringLiteral("Frame2"))->title(), QStringLiteral("Refer A Friend"));
        QCOMPARE(child<QGroupBox>(screen, QStringLiteral("Frame6"))->title(), QStringLiteral("Download Orvanesoft"));
        QCOMPARE(child<QLabel>(screen, QStringLiteral("lblGoToHome"))->text(),
                 QStringLiteral("Click Here To Visit Orvanesoft"));
        const QString suite = child<QLabel>(screen, QStringLiteral("Label3"))->text();
        // The run of spaces between the two sentences belongs to the text, and having words on
        // both sides makes the match exact: one space more or fewer fails.
        QVERIFY(suite.contains(QStringLiteral("depending on their interests.") + QString(61, u' ') + QStringLiteral("All the")));
        // The apostrophe is the typographic one, U+2019. It goes through fromUtf8() because the
        // literal is a plain char string, and a straight apostrophe would not match.
        QVERIFY(suite.contains(QString::fromUtf8("world\u2019s largest")));
        QVERIFY(suite.endsWith(QStringLiteral("your friends and family. ")));

        // These stand in the order of kBoxes, since the loop below pairs the two lists by index.
        const QStringList initial{QStringLiteral("Your Name"), QStringLiteral("Your Email Address"),
                                  QStringLiteral("Friend's Name"), QStringLiteral("Friend's Email Address"),
                                  kMessageInitial};
        for (qsizetype i = 0; i < kBoxes.size(); ++i) QCOMPARE(boxText(screen, kBoxes[i]), initial[i]);

        // The message box lies below the frame's visible part.
        auto* message = child(screen, QStringLiteral("txtMessage"));
        // y() is measured inside the parent, so a value at or beyond the parent's height puts the
        // top of the box under the lower edge, where it is clipped away but can still take the
        // focus.
        QVERIFY(message->y() >= message->parentWidget()->height());
    }

    void keyboard_tabVisitsTheControlsInOrder() {
        // The walk starts from the control that has the focus when the screen opens, so the first
        // name in the list also checks that Exit has it.
        frmNagScreen2* screen = load();
        // The suite link follows the form, then the round starts again at Exit.
        const QStringList order{QStringLiteral("cmdClose"),      QStringLiteral("Check1"),     QStringLiteral("txtName"),
                                QStringLiteral("cmdSubmit"),     QStringLiteral("txtEmail"),   QStringLiteral("txtFriendEmail"),
                                QStringLiteral("txtFriendName"), QStringLiteral("txtMessage"), QStringLiteral("lblGoToHome"),
                                QStringLiteral("cmdClose")};
        // Ten names need nine Tab presses, since the first is where the walk begins. The tenth is
        // Exit again, which proves that the round closes and does not leave out or add a control.
        QCOMPARE(tabVisits(order.size() - 1), order);
        // Reaching the hidden message box by Tab leaves its text as it was: it is not the placeholder.
        QCOMPARE(boxText(screen, QStringLiteral("txtMessage")), kMessageInitial);
    }

    // An empty "focus" leaves the focus where the opened screen puts it, on Exit. "message" is the
    // complaint to expect, empty for none, and "ends" and "opened" are the full effect of the key,
    // so a row that does nothing expects 0 and an empty list.
    void keyboard_onlyTheFocusedControlAnswers_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("ends");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("opened");
        const QStringList none;
        const QStringList suite{linkAddress(LinkTarget::SuitePage)};
        QTest::newRow("Enter at once: Exit") << QString() << int(Qt::Key_Return) << 1 << QString() << none;
        QTest::newRow("keypad Enter at once: Exit") << QString() << int(Qt::Key_Enter) << 1 << QString() << none;
        QTest::newRow("Space at once: Exit") << QString() << int(Qt::Key_Space) << 1 << QString() << none;
        QTest::newRow("Esc does nothing") << QString() << int(Qt::Key_Escape) << 0 << QString() << none;
        QTest::newRow("Enter in a text box does nothing") << "txtName" << int(Qt::Key_Return) << 0 << QString() << none;
        // The form still holds its placeholders here. The two address texts differ, which passes
        // the first check, but neither has an "@", so the complaint is about the address.
        QTest::newRow("Enter on Submit submits") << "cmdSubmit" << int(Qt::Key_Return) << 0
                                                 << "Please Enter Proper Email Address" << none;
        // Space does press this button, as homeButton_opensTheHomePageOncePerPressAndPopsUp shows;
        // Enter must neither press it nor fall through to Exit.
        QTest::newRow("Enter on the home-site button does nothing") << "Check1" << int(Qt::Key_Return) << 0 << QString() << none;
        QTest::newRow("Enter on the suite link opens it") << "lblGoToHome" << int(Qt::Key_Return) << 0 << QString() << suite;
        QTest::newRow("keypad Enter on the suite link opens it") << "lblGoToHome" << int(Qt::Key_Enter) << 0 << QString() << suite;
        QTest::newRow("Space on the suite link opens it") << "lblGoToHome" << int(Qt::Key_Space) << 0 << QString() << suite;
        QTest::newRow("Esc on the suite link does nothing") << "lblGoToHome" << int(Qt::Key_Escape) << 0 << QString() << none;
    }
    void keyboard_onlyTheFocusedControlAnswers() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, ends);
        QFETCH(QString, message);
        QFETCH(QStringList, opened);
        frmNagScreen2* screen = load();
        QCOMPARE(QApplication::focusWidget(), child(screen, QStringLiteral("cmdClose")));
        if (!focus.isEmpty()) child(screen, focus)->setFocus(Qt::TabFocusReason);
        // The expectation has to be in place before the key is sent, because the message is asked
        // for and answered while the key press is still being handled.
        if (!message.isEmpty()) world_->expectMessage(message, MessageAnswer::Ok);
        // The key goes to whatever has the focus and not to the named control, so a control that
        // refused the focus would make the row fail.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(ends_, ends);
        QCOMPARE(world_->openedAddresses, opened);
    }

    // The hook just counts, so the screen is still there after Exit and can be closed as well. The
    // totals of 1 and then 2 show that each way ends the program once.
    void exitAndCloseBox_endTheProgram() {
        frmNagScreen2* screen = load();
        clickThroughWindow(child(screen, QStringLiteral("cmdClose")));
        QCOMPARE(ends_, 1);
        screen->close();
        QCOMPARE(ends_, 2);
    }

    // With the shutting-down flag set, the buttons, the submit and the focus handling must do
    // nothing, and closing must still call the hook. Without the flag these same actions would end
    // the program, open the home page, raise a complaint and start emptying the name box.
    void duringShutdown_onlyTheUnloadStillEnds() {
        frmNagScreen2* screen = load();
        setShuttingDown(true);
        child<QPushButton>(screen, QStringLiteral("cmdClose"))->click();
        child<QPushButton>(screen, QStringLiteral("Check1"))->click();
        submit();  // would complain about the placeholders
        child(screen, QStringLiteral("txtName"))->setFocus(Qt::TabFocusReason);
        QCOMPARE(ends_, 0);
        QVERIFY(world_->openedAddresses.isEmpty());
        QCOMPARE(boxText(screen, QStringLiteral("txtName")), QStringLiteral("Your Name"));
        // The button must not be left ticked by a press that was ignored.
        QVERIFY(!child<QPushButton>(screen, QStringLiteral("Check1"))->isChecked());
        screen->close();  // the unload handler's nested call is what ends the process
        QCOMPARE(ends_, 1);
    }

    // One press by mouse and one by Space must give two addresses in all. The button has to come
    // back up after each, both unticked and not drawn as pressed, or the next press would merely
    // release it.
    void homeButton_opensTheHomePageOncePerPressAndPopsUp() {
        frmNagScreen2* screen = load();
        auto* button = child<QPushButton>(screen, QStringLiteral("Check1"));
        clickThroughWindow(button);
        QVERIFY(!button->isChecked());
        QVERIFY(!button->isDown());
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(!button->isChecked());
        QCOMPARE(world_->openedAddresses, QStringList(2, linkAddress(LinkTarget::HomePage)));
        QCOMPARE(ends_, 0);
        QVERIFY(screen->isVisible());
    }

    // One body serves both controls, with the role a screen reader should be told and the address
    // a press should open. The role travels as an int because that is the column's type.
    void accessibility_homeButtonAndSuiteLinkArePressedLikeAClick_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("opens");
        // The home-site button is drawn as a push button and never stays ticked: not a check box.
        QTest::newRow("home-site button") << "Check1" << int(QAccessible::Button) << linkAddress(LinkTarget::HomePage);
        QTest::newRow("suite link") << "lblGoToHome" << int(QAccessible::Link) << linkAddress(LinkTarget::SuitePage);
    }
    void accessibility_homeButtonAndSuiteLinkArePressedLikeAClick() {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, opens);
        frmNagScreen2* screen = load();
        QWidget* widget = child(screen, control);
        QCOMPARE(int(accessibleRole(widget)), role);
        // The list is compared whole, so an extra action such as a toggle, which would present the
        // button as something that can stay ticked, also fails.
        QCOMPARE(accessibleActions(widget),
                 (QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::setFocusAction()}));
        pressAccessibly(widget);
        // The comparison is retried while events are processed, so an accessible press may take
        // effect a little later than the call.
        QTRY_COMPARE(world_->openedAddresses, QStringList{opens});
        // The second press shows that the first left nothing latched: it must open the page again
        // and not just switch a state back.
        pressAccessibly(widget);
        QTRY_COMPARE(world_->openedAddresses, QStringList(2, opens));
        // The suite link is a label, for which the cast gives null, so this check applies to the
        // home-site button alone.
        if (auto* button = qobject_cast<QPushButton*>(widget)) QVERIFY(!button->isChecked());
        QVERIFY(screen->isVisible());
        QCOMPARE(ends_, 0);
    }

    void suiteLink_opensTheSuitePage() {
        frmNagScreen2* screen = load();
        clickThroughWindow(child(screen, QStringLiteral("lblGoToHome")));
        QCOMPARE(world_->openedAddresses, QStringList{linkAddress(LinkTarget::SuitePage)});
        QVERIFY(screen->isVisible());
    }

    // Each row is one visit to a box: "before" is set by program, "onFocus" is expected once the
    // box has the focus, "typed" then replaces the text, and "onLeave" is expected after Tab.
    // Spaces around a text are ignored in both directions: "  Your Name " is emptied, and "   "
    // brings the placeholder back.
    void placeholders_emptyOnFocusAndReturnWhenLeftEmpty_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("onFocus");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("onLeave");
        QTest::newRow("name: placeholder empties") << "txtName" << "Your Name" << "" << "" << "Your Name";
        QTest::newRow("name: spaces around it") << "txtName" << "  Your Name " << "" << "   " << "Your Name";
        QTest::newRow("name: other case stays") << "txtName" << "your name" << "your name" << "your name"
                                                 << "your name";
        // Trimming takes spaces only. With a tab at its end the text is no longer the placeholder
        // and stays, and a lone tab counts as typed text, so nothing is put back.
        QTest::newRow("name: tab is not a space") << "txtName" << "Your Name\t" << "Your Name\t" << "\t" << "\t";
        QTest::newRow("name: typed text stays") << "txtName" << "Your Name" << "" << "Ann" << "Ann";
        QTest::newRow("email") << "txtEmail" << "Your Email Address" << "" << "" << "Your Email Address";
        QTest::newRow("friend's name") << "txtFriendName" << "Friend's Name" << "" << " " << "Friend's Name";
        QTest::newRow("friend's email") << "txtFriendEmail" << "Friend's Email Address" << "" << ""
                                        << "Friend's Email Address";
        QTest::newRow("message: initial text is not the placeholder")
            << "txtMessage" << kMessageInitial << kMessageInitial << kMessageInitial << kMessageInitial;
        // What returns is the bare text without the CR LF of the initial one. From then on the box
        // behaves like the others and empties on focus, as the next row shows.
        QTest::newRow("message: bare placeholder comes back") << "txtMessage" << kMessageInitial << kMessageInitial
                                                              << "" << "Your Message";
        QTest::newRow("message: then empties") << "txtMessage" << "Your Message" << "" << "Hi" << "Hi";
    }
    void placeholders_emptyOnFocusAndReturnWhenLeftEmpty() {
        QFETCH(QString, box);
        QFETCH(QString, before);
        QFETCH(QString, onFocus);
        QFETCH(QString, typed);
        QFETCH(QString, onLeave);
        frmNagScreen2* screen = load();
        setBoxText(screen, box, before);
        child(screen, box)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), child(screen, box));
        // Retried because the box is emptied shortly after it gains the focus and not during the
        // focus change itself.
        QTRY_COMPARE(boxText(screen, box), onFocus);
        setBoxText(screen, box, typed);
        // Tab must leave the multi-line box too: the last row expects "Hi" afterwards and not "Hi"
        // with a tab added.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Compared at once and without retrying, since the placeholder has to be back by the time
        // the key press returns.
        QCOMPARE(boxText(screen, box), onLeave);
    }

    // A box empties itself just after it is given the focus (a screen reader must hear of
    // the focus first); what the user does at once already finds it empty.
    void placeholders_actingAtOnceFindsTheBoxEmpty_data() {
        // Here no events are processed between gaining the focus and the action, so the action
        // itself has to find the box emptied. The "submitting" row ends empty, not with the
        // placeholder, because the focus never leaves the box.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("act");
        QTest::addColumn<QString>("after");
        QTest::newRow("typing") << "txtName" << "type" << "Ann";
        QTest::newRow("typing in the message") << "txtMessage" << "type" << "Ann";
        QTest::newRow("leaving") << "txtName" << "leave" << "Your Name";
        QTest::newRow("submitting") << "txtName" << "submit" << "";
    }
    void placeholders_actingAtOnceFindsTheBoxEmpty() {
        QFETCH(QString, box);
        QFETCH(QString, act);
        QFETCH(QString, after);
        frmNagScreen2* screen = load();
        // The two leading spaces show that the placeholder is recognised when trimmed. They also
        // tell an untouched box from a refilled one: after "leave" the text is "Your Name" without
        // them.
        setBoxText(screen, box, QStringLiteral("  ") + (box == u"txtMessage" ? QStringLiteral("Your Message")
                                                                            : QStringLiteral("Your Name")));
        // The address boxes are not filled in this test, so a submit stops at their placeholders
        // before it gets as far as the emptied name.
        if (act == u"submit") world_->expectMessage(QStringLiteral("Please Enter Proper Email Address"), MessageAnswer::Ok);
        QWidget* target = child(screen, box);
        target->setFocus(Qt::TabFocusReason);
        if (act == u"type")
            QTest::keyClicks(target, QStringLiteral("Ann"));
        else if (act == u"leave")
            QTest::keyClick(target, Qt::Key_Tab);
        else
            child<QPushButton>(screen, QStringLiteral("cmdSubmit"))->click();  // the focus stays in the box
        QCOMPARE(boxText(screen, box), after);
        // Lets an emptying that was still pending run now. It must not wipe what has been typed
        // meanwhile, nor the placeholder that has just been put back, so the same text is compared
        // again.
        QCoreApplication::processEvents();
        QCOMPARE(boxText(screen, box), after);
    }

    void emailBoxes_refuseATypedSpace_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("user's") << "txtEmail";
        QTest::newRow("friend's") << "txtFriendEmail";
    }
    void emailBoxes_refuseATypedSpace() {
        QFETCH(QString, box);
        frmNagScreen2* screen = load();
        auto* edit = child<QLineEdit>(screen, box);
        edit->setFocus(Qt::TabFocusReason);
        // One answer is queued because the typed text holds one space; a second space in it would
        // need a second expected message.
        world_->expectMessage(QStringLiteral("Email Address Cannot Contain Space"), MessageAnswer::Ok);
        QTest::keyClicks(edit, QStringLiteral("a@b c.d"));
        QCOMPARE(edit->text(), QStringLiteral("a@bc.d"));
        QCOMPARE(QApplication::focusWidget(), edit);
        // value(0) gives an empty request if no message was shown, so the comparisons below fail
        // cleanly and no index runs out of range.
        const MessageRequest shown = world_->shownMessages.value(0);
        QCOMPARE(shown.title, QStringLiteral("Quenlith"));
        QCOMPARE(shown.icon, MessageRequest::Icon::Error);
        QCOMPARE(shown.buttons, MessageRequest::Buttons::Ok);

        // Pasted spaces are not looked at.
        QGuiApplication::clipboard()->setText(QStringLiteral(" x y"));
        edit->paste();
        QCOMPARE(edit->text(), QStringLiteral("a@bc.d x y"));
    }

    // The real box: it must open above the keep-on-top closing screen, not behind it where
    // nobody could answer it, even while another window is the active one, and the typing goes
    // on in the same box afterwards.
    void emailBoxes_realMessageBoxOpensAboveTheScreen() {
        frmNagScreen2* screen = load();
        app::QtOutside desktop;
        // From here on the screen talks to the real desktop layer. This is declared after the
        // object it refers to and is therefore destroyed before it.
        ScopedOutside realWorld(desktop);
        auto* edit = child<QLineEdit>(screen, QStringLiteral("txtFriendEmail"));
        edit->setFocus(Qt::MouseFocusReason);
        // Takes the activation away from the closing screen, so a message box that chose its
        // parent by the active window would attach itself to this one.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QString text;
        QString title;
        bool errorIcon = false;
        bool aboveTheScreen = false;
        // The message box runs its own event loop inside the key press below, so the timer has to
        // be set beforehand; it fires within that loop, reads the box and answers it. The findings
        // go into locals and are compared afterwards, because a failing QCOMPARE in here would
        // leave just the lambda.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            text = box->text();
            title = box->windowTitle();
            errorIcon = box->icon() == QMessageBox::Critical;
            // The transient parent tells the window system which window the box belongs above, so
            // it is compared with the closing screen's own window handle.
            aboveTheScreen = box->windowHandle()->transientParent() == screen->windowHandle();
            box->button(QMessageBox::Ok)->click();
        });
        // Sent straight to the box, since the other window is the active one. The "b" arrives
        // after the message has been answered and shows that typing goes on.
        QTest::keyClicks(edit, QStringLiteral("a b"));
        QCOMPARE(text, QStringLiteral("Email Address Cannot Contain Space"));
        QCOMPARE(title, QStringLiteral("Quenlith"));
        QVERIFY(errorIcon);
        QVERIFY(aboveTheScreen);
        // Asks the screen for its own focus widget, which holds whether or not the screen is the
        // active window; QApplication::focusWidget() would depend on that.
        QCOMPARE(screen->focusWidget(), edit);
        QCOMPARE(edit->text(), QStringLiteral("ab"));
    }

    // The refusal of typed spaces belongs to the address boxes; a full name needs its space, so no
    // message is queued here.
    void nameBoxes_takeSpaces() {
        frmNagScreen2* screen = load();
        auto* name = child<QLineEdit>(screen, QStringLiteral("txtName"));
        name->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(name, QStringLiteral("Ann Lee"));
        QCOMPARE(name->text(), QStringLiteral("Ann Lee"));
    }

    // The rows fix the order of the checks: distinct addresses, then an "@" and a "." in both,
    // then the name, the message and the friend's name. Several rows carry two faults to prove it.
    // "name is spaces" also has an empty friend's name, yet complains about the name; "message
    // emptied" lacks the friend's name too, yet complains about the message.
    void submit_checksInOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("friendName");
        QTest::addColumn<QString>("friendEmail");
        QTest::addColumn<QString>("message");  // the hidden box; null keeps its initial text
        QTest::addColumn<QString>("complaint");
        const QString distinct = QStringLiteral("Please Enter Distinct Email Addresses");
        const QString proper = QStringLiteral("Please Enter Proper Email Address");
        // An empty complaint marks a row that must pass and open the page.
        const QString ok;
        QTest::newRow("all fine") << "Ann" << "ann@a.org" << "Bo" << "bo@b.org" << QString() << ok;
        QTest::newRow("same addresses, before all else") << "" << "a@b.c" << "" << "a@b.c" << QString() << distinct;
        QTest::newRow("same once trimmed") << "Ann" << " a@b.c  " << "Bo" << "a@b.c" << QString() << distinct;
        QTest::newRow("case makes them distinct") << "Ann" << "A@b.c" << "Bo" << "a@b.c" << QString() << ok;
        QTest::newRow("placeholders in both") << "Ann" << "Your Email Address" << "Bo" << "Friend's Email Address"
                                              << QString() << proper;
        QTest::newRow("no @ in the user's") << "Ann" << "ann.a.org" << "Bo" << "bo@b.org" << QString() << proper;
        QTest::newRow("no @ in the friend's") << "Ann" << "ann@a.org" << "Bo" << "bo.b.org" << QString() << proper;
        QTest::newRow("no . in the user's") << "Ann" << "ann@aorg" << "Bo" << "bo@b.org" << QString() << proper;
        QTest::newRow("no . in the friend's") << "Ann" << "ann@a.org" << "Bo" << "bo@borg" << QString() << proper;
        // The check looks for the two characters anywhere and in any order, so even ".bo@" passes.
        QTest::newRow("@ and . anywhere will do") << "Ann" << "ann@." << "Bo" << ".bo@" << QString() << ok;
        QTest::newRow("name is the placeholder") << "Your Name" << "ann@a.org" << "Bo" << "bo@b.org" << QString()
                                                 << "Please Enter Your Name";
        QTest::newRow("name is spaces") << "   " << "ann@a.org" << "" << "bo@b.org" << QString()
                                        << "Please Enter Your Name";
        QTest::newRow("name in another case is a name") << "your name" << "ann@a.org" << "Bo" << "bo@b.org"
                                                        << QString() << ok;
        // The "" here is an empty string but not a null one, so the body really empties the hidden
        // box; QString() in the other rows is null and leaves it alone.
        QTest::newRow("message emptied") << "Ann" << "ann@a.org" << "" << "bo@b.org" << "" << "Please Enter Your Message";
        QTest::newRow("message is the bare placeholder") << "Ann" << "ann@a.org" << "Bo" << "bo@b.org" << " Your Message "
                                                         << "Please Enter Your Message";
        QTest::newRow("friend's name missing") << "Ann" << "ann@a.org" << "Friend's Name" << "bo@b.org" << QString()
                                               << "Please Enter Your Friend's Name";
        QTest::newRow("friend's name is spaces") << "Ann" << "ann@a.org" << "  " << "bo@b.org" << QString()
                                                 << "Please Enter Your Friend's Name";
    }
    void submit_checksInOrder() {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, friendName);
        QFETCH(QString, friendEmail);
        QFETCH(QString, message);
        QFETCH(QString, complaint);
        frmNagScreen2* screen = load();
        fillForm(name, email, friendName, friendEmail);
        // isNull() and not isEmpty(), so that a row can ask for an emptied message box.
        if (!message.isNull()) setBoxText(screen, QStringLiteral("txtMessage"), message);
        // Read back from the boxes and not taken from the row, so the later comparison is with
        // what the form really held before the submit.
        QStringList typed;
        for (const QString& box : kBoxes) typed << boxText(screen, box);
        if (!complaint.isEmpty()) world_->expectMessage(complaint, MessageAnswer::Ok);

        submit();

        if (complaint.isEmpty()) {
            QCOMPARE(world_->openedAddresses.size(), 1);
        } else {
            QVERIFY(world_->openedAddresses.isEmpty());
            QCOMPARE(world_->shownMessages.value(0).icon, MessageRequest::Icon::Error);
            QCOMPARE(world_->shownMessages.value(0).title, QStringLiteral("Quenlith"));
        }
        QStringList after;
        for (const QString& box : kBoxes) after << boxText(screen, box);
        QCOMPARE(after, typed);  // the form stays as typed, passed or not
        QVERIFY(screen->isVisible());
    }

    // A successful submit neither clears the form nor disables the button, so a second one gives
    // the same address again.
    void submit_twiceOpensThePageTwice() {
        load();
        fillForm(QStringLiteral("Ann"), QStringLiteral("ann@a.org"), QStringLiteral("Bo"), QStringLiteral("bo@b.org"));
        submit();
        submit();
        QCOMPARE(world_->openedAddresses.size(), 2);
        QCOMPARE(world_->openedAddresses[0], world_->openedAddresses[1]);
    }

    // From the typed text to the address the browser receives: every value arrives whole,
    // trimmed of spaces only (the e-mail addresses also of line breaks), and no key is added
    // or lost.
    void submit_valuesReachTheBrowserExactly_data() {
        // Each value is placed in every field of the form, and each aims at one way of breaking a
        // query. Sent raw, "&taf9=x" would add a key, "#frag" would cut the rest off as a
        // fragment, and "%41" would arrive as "A".
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "Ann";
        QTest::newRow("ampersand") << "Tom & Jerry&taf9=x";
        QTest::newRow("equals") << "a=b==";
        QTest::newRow("number sign") << "#1 fan#frag";
        QTest::newRow("percent") << "100% %41 %zz %";
        QTest::newRow("plus") << "a+b +";
        QTest::newRow("spaces around and inside") << "  two  words  ";
        QTest::newRow("tab, CR and LF stay") << "\tline one\r\nline two\r\n";
        QTest::newRow("the hidden box's own text") << "Your Message\r\n";
        QTest::newRow("non-ASCII letters") << QString::fromUtf8("Zoë Ñandú Łódź Ærøskøbing 漢字 🙂");
        // Each turn adds 10 characters and runs only while the result stays below the limit. With
        // a limit of 100 it would stop at 90, so the one letter added in front or behind still
        // fits.
        QString longest;  // "N" and this fill the name box
        while (longest.size() + 10 < modTellAFriend::NameMaxLength) longest += QStringLiteral("&=#%+ ab\r\n");
        QTest::newRow("as long as a name box takes") << longest;
        QTest::newRow("looks like a query") << "?taf1=x&taf6=http://elsewhere.example/";
    }
    void submit_valuesReachTheBrowserExactly() {
        QFETCH(QString, value);
        load();
        // The added letter keeps the names from being empty and puts the value once at the end and
        // once at the start of a name. "  two  words  " must arrive as "N  two  words" and as "two
        // words  F": outer spaces go, inner ones stay.
        const QString inName = QStringLiteral("N") + value;
        const QString inFriend = value + QStringLiteral("F");
        // "me" and "you" keep the two addresses distinct, and the endings supply the "@" and the
        // ".", so every row gets past the checks of submit.
        const QString email = QStringLiteral("me") + value + QStringLiteral("@a.org");
        const QString friendEmail = QStringLiteral("you") + value + QStringLiteral("@b.org");
        fillForm(inName, email, inFriend, friendEmail);
        setBoxText(screen_.get(), QStringLiteral("txtMessage"), value);
        // Spaces at either end go; nothing else does.
        auto trimSpaces = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("^ +| +$"))); };
        // Line breaks are removed before the trimming, so a space that stood in front of a final
        // line break becomes the outermost character and goes as well. A tab is not in the set and
        // stays.
        auto asAddress = [&](QString text) {
            return trimSpaces(text.remove(QRegularExpression(QStringLiteral("[\\r\\n\\v\\f\\x{85}\\x{2028}\\x{2029}]"))));
        };

        // The desktop's own browser hand-off, with the browser itself replaced by a recorder.
        app::QtOutside desktop;
        ScopedOutside realWorld(desktop);
        BrowserRecorder browser;
        // The handler covers the http scheme alone and finds the slot by its name.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
        submit();
        // Taken off before the first check, because a failing check returns and the recorder is a
        // local: the handler would then point to an object that no longer exists.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

        QCOMPARE(browser.opened.size(), 1);
        const QUrl received = browser.opened[0];
        QVERIFY(received.isValid());
        QCOMPARE(received.adjusted(QUrl::RemoveQuery).toString(),
                 links::HomeSiteBase() + QStringLiteral("/zenq-refer-a-friend.php"));
        // A number sign that was not encoded would show up here, as the start of a fragment.
        QVERIFY(!received.hasFragment());
        // The query is asked for in its fully encoded form, since formFields() has to split it
        // before decoding; in a decoded one an ampersand from a value would look like a separator.
        const QList<std::pair<QString, QString>> fields = formFields(received.query(QUrl::FullyEncoded));
        QStringList keys;
        for (const auto& field : fields) keys << field.first;
        // Comparing the whole list fixes names, number and order at once, so a key smuggled in
        // through a value or a field that went missing both fail.
        QCOMPARE(keys, (QStringList{QStringLiteral("taf1"), QStringLiteral("taf2"), QStringLiteral("taf3"),
                                    QStringLiteral("taf4"), QStringLiteral("taf5"), QStringLiteral("taf6")}));
        // Gives the first field with that key, or a null string if there is none.
        auto valueOf = [&](const char* key) {
            for (const auto& field : fields)
                if (field.first == QLatin1String(key)) return field.second;
            return QString();
        };
        QCOMPARE(valueOf("taf1"), trimSpaces(inName));
        QCOMPARE(valueOf("taf2"), asAddress(email));
        // The multi-line box holds LF inside, but the submitted message must have CR LF again, as
        // in the value of the row.
        QCOMPARE(valueOf("taf3"), trimSpaces(value));
        QCOMPARE(valueOf("taf4"), trimSpaces(inFriend));
        QCOMPARE(valueOf("taf5"), asAddress(friendEmail));
        // This one does not come from the form: it is the same page address whatever was typed.
        QCOMPARE(valueOf("taf6"), links::HomeSiteBase() + QStringLiteral("/quenlith/"));
    }

    // A paste of any size is cut to what the box takes, at once, without a word; in the
    // multi-line box even a megabyte without a break point never reaches the layout.
    void paste_eachBoxTakesAtMostItsLimitAndStaysQuick_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qsizetype>("limit");
        QTest::newRow("name") << "txtName" << modTellAFriend::NameMaxLength;
        QTest::newRow("email") << "txtEmail" << modTellAFriend::EmailMaxLength;
        QTest::newRow("friend's name") << "txtFriendName" << modTellAFriend::NameMaxLength;
        QTest::newRow("friend's email") << "txtFriendEmail" << modTellAFriend::EmailMaxLength;
        QTest::newRow("message") << "txtMessage" << modTellAFriend::MessageMaxLength;
    }
    void paste_eachBoxTakesAtMostItsLimitAndStaysQuick() {
        QFETCH(QString, name);
        QFETCH(qsizetype, limit);
        load();
        QWidget* box = child(screen_.get(), name);
        // Focus comes first and the emptying second, so the box is certain to be empty when the
        // paste arrives, whatever text it held on opening.
        box->setFocus();
        setBoxText(screen_.get(), name, QString());
        // A megabyte with no break point, and a character of two halves right at the limit.
        QString pasted(1 << 20, u'x');
        // The emoji takes two UTF-16 units, put at the indexes limit - 1 and limit. With a limit
        // of 100 the first half would be the last unit to fit and the second would fall outside.
        // The cut must not leave half a character, so 99 times "x" is expected and not 100 units.
        pasted.replace(limit - 1, 2, QString::fromUtf8("🙂"));
        QGuiApplication::clipboard()->setText(pasted);
        QElapsedTimer took;
        took.start();
        // Called by name because QLineEdit and QPlainTextEdit both have a paste slot but share no
        // base class that declares it.
        QVERIFY(QMetaObject::invokeMethod(box, "paste"));
        // Stays inside the measured time, so that layout and painting put off until the event loop
        // are counted too.
        QCoreApplication::processEvents();
        QVERIFY2(took.elapsed() < 5000, qPrintable(QStringLiteral("the paste took %1 ms").arg(took.elapsed())));
        QCOMPARE(boxText(screen_.get(), name), QString(limit - 1, u'x'));

        // Full: a typed character goes nowhere, and what is there stays.
        setBoxText(screen_.get(), name, QString(limit, u'y'));
        QTest::keyClick(box, Qt::Key_Z);
        QCOMPARE(boxText(screen_.get(), name), QString(limit, u'y'));
        // The clipboard belongs to the whole session and outlives the test, so the megabyte is not
        // left in it.
        QGuiApplication::clipboard()->clear();
    }

    // Line breaks pasted into an e-mail box (an address copied with the end of its line, or
    // across two lines) never reach the submitted address.
    void paste_lineBreaksNeverReachAnAddress() {
        load();
        fillForm(QStringLiteral("Ann"), QString(), QStringLiteral("Bo"), QString());
        const std::pair<QString, QString> pastes[] = {
            {QStringLiteral("txtEmail"), QStringLiteral("ann@a.org\r\n")},
            {QStringLiteral("txtFriendEmail"), QString::fromUtf8("\nbo@\u2028b.\vor\fg\u0085\u2029\r")}};
        for (const auto& [name, pasted] : pastes) {
            QWidget* box = child(screen_.get(), name);
            box->setFocus();
            setBoxText(screen_.get(), name, QString());
            QGuiApplication::clipboard()->setText(pasted);
            QVERIFY(QMetaObject::invokeMethod(box, "paste"));
        }
        QGuiApplication::clipboard()->clear();
        submit();
        QCOMPARE(world_->openedAddresses.size(), 1);
        const QString address = world_->openedAddresses[0];
        // The ampersands on both sides pin the whole value: an encoded line break left before the
        // next field, such as %0A, would stop the match.
        QVERIFY2(address.contains(QStringLiteral("&taf2=ann%40a.org&")), qPrintable(address));
        QVERIFY2(address.contains(QStringLiteral("&taf5=bo%40b.org&")), qPrintable(address));
    }

    // Every box at its limit, in the characters that grow most when percent-encoded, still
    // gives an address far below the 128 KiB Linux lets one argument of a new program be.
    void submissionAddress_fromFullBoxesStaysFarBelowTheSystemLimit() {
        using namespace modTellAFriend;
        const QChar euro(0x20AC);  // three bytes in UTF-8, nine characters once encoded
        // The fields go in as name, address, message, friend's name and friend's address, so the
        // message stands third, unlike its place in kBoxes.
        const QString address = submissionAddress({QString(NameMaxLength, euro), QString(EmailMaxLength, euro),
                                                   QString(MessageMaxLength, euro), QString(NameMaxLength, euro),
                                                   QString(EmailMaxLength, euro)});
        // An encoded address is plain ASCII, so its length in characters is also its length in
        // bytes and can be held against the limit. The bound is 49152.
        QVERIFY2(address.size() < 48 * 1024, qPrintable(QString::number(address.size())));
    }

    // Each control in its face, colours and pointer. Where they stand is checked as the
    // arrangement they must keep, below.
    void layout_controlsLookAsDrawnUp_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ControlLook>("look");
        const QColor navy(0, 0, 128);
        const QFont plain = msSansSerif(8.25);
        const QFont frameCaption = verdana(9.75, Bold);
        // The four one-line boxes share this look. The hidden message box has a row of its own,
        // without the I-beam pointer.
        const ControlLook box{{}, plain, {}, {}, Qt::IBeamCursor};
        QTest::newRow("title") << QStringLiteral("Label1") << ControlLook{{}, msSansSerif(18), colour::Black, {}};
        QTest::newRow("icon") << QStringLiteral("Picture1") << ControlLook{};
        QTest::newRow("message") << QStringLiteral("Label2") << ControlLook{{}, verdana(9.75, Bold), colour::Black, {}};
        QTest::newRow("home button") << QStringLiteral("Check1")
                                     << ControlLook{{}, verdana(14.25), QColor(0, 0, 192), {}, Qt::PointingHandCursor};
        QTest::newRow("Exit") << QStringLiteral("cmdClose") << ControlLook{{}, plain, {}, {}};
        QTest::newRow("refer frame") << QStringLiteral("Frame2") << ControlLook{{}, frameCaption, colour::White, navy};
        QTest::newRow("your name") << QStringLiteral("txtName") << box;
        QTest::newRow("your address") << QStringLiteral("txtEmail") << box;
        QTest::newRow("friend's name") << QStringLiteral("txtFriendName") << box;
        QTest::newRow("friend's address") << QStringLiteral("txtFriendEmail") << box;
        QTest::newRow("submit") << QStringLiteral("cmdSubmit") << ControlLook{{}, verdana(8.25, Bold), {}, {}};
        QTest::newRow("hidden message") << QStringLiteral("txtMessage") << ControlLook{{}, plain, {}, {}};
        QTest::newRow("suite frame") << QStringLiteral("Frame6") << ControlLook{{}, frameCaption, colour::White, navy};
        QTest::newRow("suite text") << QStringLiteral("Label3") << ControlLook{{}, verdana(9), colour::White, {}};
        QTest::newRow("suite link") << QStringLiteral("lblGoToHome")
                                    << ControlLook{{}, verdana(9, Bold | Underlined), QColor(255, 255, 0), {},
                                                   Qt::PointingHandCursor};
    }
    void layout_controlsLookAsDrawnUp() {
        QFETCH(QString, name);
        QFETCH(ControlLook, look);
        QWidget* control = child(load(), name);
        QVERIFY(control);
        // The differences come back as a list, so a failing row names them together and does not
        // stop at the first.
        const QStringList wrong = faceDifferences(control, look);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; ")));
    }

    // The arrangement the screen must keep: every control that shows lies wholly inside the
    // one that holds it and covers none beside it (but the form's message box, which lies out
    // of sight); the icon stands left of the title, the
    // message under both, the home-site button under the message and Exit under it at its
    // right; the form's boxes stand in two rows of two, the submit button under them; the
    // suite's frame stands right of all of it, its link under its text.
    void layout_controlsKeepTheirArrangement() {
        QWidget* screen = load();
        // The controls sit in different frames, and geometry() counts from the parent. Mapping
        // each to the screen lets rectangles from different frames be compared.
        const auto rect = [screen](const char* name) {
            QWidget* control = child(screen, QString::fromLatin1(name));
            return QRect(control->mapTo(screen, QPoint(0, 0)), control->size());
        };
        for (QWidget* control : screen->findChildren<QWidget*>()) {
            QWidget* holder = control->parentWidget();
            // Leaves out windows of their own, controls that do not show, and unnamed helper
            // widgets, which are not part of the arrangement.
            if (control->isWindow() || !control->isVisible() || control->objectName().isEmpty() || !holder) continue;
            const QString name = control->objectName();
            if (name == u"txtMessage") continue;  // out of sight, below
            // geometry() is given in the parent's coordinates, and so is the parent's rect(), so
            // the two can be compared without mapping.
            QVERIFY2(holder->rect().contains(control->geometry()), qPrintable(name + QStringLiteral(" sticks out")));
            // Direct children only, since siblings share one coordinate system and a control
            // inside another would naturally overlap it. Each pair is met twice, once from either
            // side.
            for (QWidget* other : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (other != control && other->isVisible() && !other->objectName().isEmpty() && other->objectName() != u"txtMessage")
                    QVERIFY2(!control->geometry().intersects(other->geometry()),
                             qPrintable(name + QStringLiteral(" overlaps ") + other->objectName()));
        }
        // The message box of the form lies beyond its frame's edge: it takes the keyboard, but
        // nobody sees it.
        QWidget* message = child(screen, QStringLiteral("txtMessage"));
        QVERIFY(!message->parentWidget()->rect().intersects(message->geometry()));
        // QRect::right() is left + width - 1, the last column inside. A control at 0 with width 10
        // ends at 9, so a neighbour starting at 10 passes; touching is allowed and overlapping is
        // not.
        const auto leftOf = [](QRect a, QRect b) { return a.right() < b.left(); };
        const auto above = [](QRect a, QRect b) { return a.bottom() < b.top(); };
        QVERIFY(leftOf(rect("Picture1"), rect("Label1")));
        QVERIFY(above(rect("Picture1"), rect("Label2")) && above(rect("Label1"), rect("Label2")));
        QVERIFY(above(rect("Label2"), rect("Check1")));
        QVERIFY(above(rect("Check1"), rect("cmdClose")));
        // The right edges need not match to the pixel; less than half of Exit's width between them
        // is enough to look aligned.
        QVERIFY(qAbs(rect("cmdClose").right() - rect("Check1").right()) < rect("cmdClose").width() / 2);
        QVERIFY(above(rect("cmdClose"), rect("Frame2")));
        // Each pair is one row of the form, with equal tops and sizes. The name of the left box
        // serves as the failure message, so it shows which row is wrong.
        for (const auto& [left, right] : {std::pair{"txtName", "txtEmail"}, std::pair{"txtFriendName", "txtFriendEmail"}}) {
            QVERIFY2(leftOf(rect(left), rect(right)), left);
            QCOMPARE(rect(left).top(), rect(right).top());
            QCOMPARE(rect(left).size(), rect(right).size());
        }
        QVERIFY(above(rect("txtName"), rect("txtFriendName")));
        QVERIFY(above(rect("txtFriendName"), rect("cmdSubmit")));
        // The submit button lies strictly within the span of the two columns and reaches neither
        // outer edge.
        QVERIFY(rect("txtName").left() < rect("cmdSubmit").left() && rect("cmdSubmit").right() < rect("txtEmail").right());
        for (const char* name : {"Label1", "Label2", "Check1", "cmdClose", "Frame2"})
            QVERIFY2(leftOf(rect(name), rect("Frame6")), name);
        QVERIFY(above(rect("Label3"), rect("lblGoToHome")));
    }

    void layout_whiteWindow() {
        QWidget* screen = load();
        QVERIFY(screen->autoFillBackground());
        QCOMPARE(screen->palette().color(QPalette::Window), colour::White);
    }

    // The home button's blue text is fixed while its face is the desktop's: on a dark desktop
    // palette the face must still let the text read, measured on the button as drawn; on a
    // light one the face stays the desktop's own. The desktop may also turn dark while the
    // screen is up.
    void homeButton_textReadsOnAnyDesktopPalette_data() {
        // "changedWhileShown" decides whether the palette is set before the screen is built or
        // after it is up, and "desktopFaceKept" whether the button must still have the desktop's
        // own face colour.
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<bool>("changedWhileShown");
        QTest::addColumn<bool>("desktopFaceKept");
        QPalette dark = QApplication::palette();  // a dark scheme's colours
        for (auto [role, colour] : {std::pair{QPalette::Window, QColor(0x22, 0x20, 0x20)},
                                    {QPalette::WindowText, QColor(Qt::white)},
                                    {QPalette::Button, QColor(0x42, 0x42, 0x45)},
                                    {QPalette::ButtonText, QColor(Qt::white)},
                                    {QPalette::Base, QColor(0x3d, 0x3d, 0x3d)},
                                    {QPalette::Text, QColor(Qt::white)},
                                    {QPalette::Light, QColor(0x97, 0x97, 0x97)},
                                    {QPalette::Midlight, QColor(0x5e, 0x5c, 0x5b)},
                                    {QPalette::Dark, QColor(0x30, 0x2f, 0x2e)},
                                    {QPalette::Mid, QColor(0x4a, 0x49, 0x47)}})
            dark.setColor(role, colour);
        // Only the face differs from the current palette: a dark blue behind the fixed blue text.
        // It shows that the rule goes by how well the two colours contrast and not just by a dark
        // window.
        QPalette navyFace = QApplication::palette();
        navyFace.setColor(QPalette::Button, QColor(0, 0, 96));
        QTest::newRow("light") << QApplication::style()->standardPalette() << false << true;
        QTest::newRow("dark") << dark << false << false;
        QTest::newRow("turns dark while shown") << dark << true << false;
        QTest::newRow("face as blue as the text") << navyFace << false << false;
    }
    void homeButton_textReadsOnAnyDesktopPalette() {
        QFETCH(QPalette, desktop);
        QFETCH(bool, changedWhileShown);
        QFETCH(bool, desktopFaceKept);
        const QPalette before = QApplication::palette();
        // The palette belongs to the whole application. The guard puts it back even when a check
        // fails and returns early, so later tests do not inherit it.
        auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        if (!changedWhileShown) QApplication::setPalette(desktop);
        auto* button = child<QPushButton>(load(), QStringLiteral("Check1"));
        if (changedWhileShown) QApplication::setPalette(desktop);

        // The face is drawn as a gradient: its shades are counted together, and their mean is
        // the face the text stands on.
        const QColor blue(0, 0, 192);
        // One fixed format without transparency, so the exact comparison with the text colour
        // below is on plain RGB values.
        const QImage drawn = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Keyed by the upper four bits of red, green and blue, so neighbouring shades of a
        // gradient fall together: (240, 241, 239) has the parts 15, 15 and 14 and the key 0xFFE.
        QHash<int, QList<QColor>> shades;
        int textPixels = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                // Just the pure colour counts as text. Smoothed edges of the letters go into the
                // shades, but spread over several groups and thinly, so the face remains the
                // largest.
                if (pixel == blue) ++textPixels;
                else shades[(pixel.red() / 16) << 8 | (pixel.green() / 16) << 4 | pixel.blue() / 16] << pixel;
            }
        QVERIFY2(textPixels > 50, "the caption is not drawn in its blue");
        // Dereferencing a QHash iterator gives the value, so the comparison is between the lists
        // of pixels and the largest group wins.
        const QList<QColor> commonest = *std::max_element(shades.cbegin(), shades.cend(),
                                                          [](const auto& a, const auto& b) { return a.size() < b.size(); });
        int red = 0, green = 0, blueSum = 0;
        for (const QColor& shade : commonest) red += shade.red(), green += shade.green(), blueSum += shade.blue();
        // A group exists only because a pixel was put into it, so the divisor is at least 1.
        const auto n = int(commonest.size());
        const QColor face(red / n, green / n, blueSum / n);
        const double contrast = contrastRatio(blue, face);
        QVERIFY2(contrast >= ReadableContrast,
                 qPrintable(QStringLiteral("blue on %1: %2 : 1").arg(face.name()).arg(contrast, 0, 'f', 2)));
        QCOMPARE(button->palette().color(QPalette::ButtonText), blue);
        // The palette entry must equal the desktop's face colour exactly when the row says so. In
        // the other rows a face left unchanged fails, even if it happened to read well.
        QCOMPARE(button->palette().color(QPalette::Button) == desktop.color(QPalette::Button), desktopFaceKept);
    }

    void layout_textsFitTheirBoxes() {
        frmNagScreen2* screen = load(true, 0.75);  // the longest support message
        for (QLabel* label : screen->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            // A wrapping label is measured by the height its text needs at the width it really
            // has; for a single line the size hint gives the height, and its width is checked
            // separately below.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            QVERIFY2(needed <= label->height(), qPrintable(label->objectName()));
            if (!label->wordWrap()) QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
            QVERIFY2(label->parentWidget()->rect().contains(label->geometry()), qPrintable(label->objectName()));
        }
        // The ampersand marks the keyboard shortcut and is not drawn, so "E&xit" is measured as
        // "Exit". The 8 pixels leave room for the button's border.
        for (QPushButton* button : screen->findChildren<QPushButton*>())
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text().remove(u'&')) < button->width() - 8,
                     qPrintable(button->objectName()));
    }
};

// The .moc file has to be included after the classes, since both Q_OBJECT classes are defined in
// this source file and not in a header.
QUENLITH_TEST_MAIN(ClosingScreenTest)
#include "test_closing.moc"
