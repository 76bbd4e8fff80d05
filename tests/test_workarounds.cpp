// The accessibility room's workarounds, each through the small seam it meets Qt or the screen
// reader by: the key broker's answers and order, the order in which showing is told, and the
// keyboard's return after menus. Each test fails when its workaround is made a no-op.
#include "screenreaderstandin.h"
#include "testmain.h"
#include "ui/accessibility/accessibility.h"
#include "ui/widgets/clickablelabel.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

using namespace quenlith;
using namespace quenlith::ui;
using testing::BrokerInFront;
using testing::ScreenReaderStandIn;

namespace {

// A control that keeps what was typed into it, and when.
class KeyRecorder : public QWidget {
public:
    KeyRecorder() {
        setFocusPolicy(Qt::StrongFocus);
        clock.start();
    }
    QString typed;
    QList<qint64> at;
    QElapsedTimer clock;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        typed += event->text();
        at << clock.elapsed();
    }
};

// What is told as showing and as not showing, in order.
struct Told {
    QWidget* widget;
    bool showing;
};
QList<Told> told;
void record(QWidget* widget, bool showing) { told.append({widget, showing}); }

bool waitFor(const std::function<bool()>& condition, int ms = 5000) { return QTest::qWaitFor(condition, ms); }

}  // namespace

class WorkaroundsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<KeyRecorder> recorder_;
    std::unique_ptr<BrokerInFront> front_;

    void typeInto(QWidget* widget, const QString& keys) {
        for (QChar c : keys) QTest::keyClick(widget->windowHandle(), c.toLatin1());
    }

private Q_SLOTS:
    void initTestCase() {
        QUENLITH_NEEDS_SCREENREADER_WORKAROUNDS();
        installAccessibility(qApp);
    }
    void init() {
        recorder_ = std::make_unique<KeyRecorder>();
        recorder_->show();
        QVERIFY(QTest::qWaitForWindowActive(recorder_.get()));
        recorder_->setFocus();
        front_ = std::make_unique<BrokerInFront>();
    }
    void cleanup() {
        front_.reset();
        recorder_.reset();
        told.clear();
        listenToShowing(nullptr);
    }

    // What the screen reader answers decides whether a key reaches the program, and a late
    // answer or none costs at most the short wait. Any answer of its own, however late, tells
    // that the screen reader is there again; a question that times out does not.
    void keys_theScreenReadersAnswerDecides_data() {
        QTest::addColumn<int>("answerAfterMs");
        QTest::addColumn<KeyAnswer>("answer");
        QTest::addColumn<bool>("reaches");
        QTest::addColumn<bool>("lateOnceAnswered");
        QTest::newRow("in time, the screen reader's own") << 30 << KeyAnswer::Kept << false << false;
        QTest::newRow("in time, left to the program") << 30 << KeyAnswer::Left << true << false;
        QTest::newRow("late: the program's, whatever the answer") << 2500 << KeyAnswer::Kept << true << false;
        QTest::newRow("timed out") << 2500 << KeyAnswer::None << true << true;
        QTest::newRow("never answered") << -1 << KeyAnswer::None << true << true;
    }
    void keys_theScreenReadersAnswerDecides() {
        QFETCH(int, answerAfterMs);
        QFETCH(KeyAnswer, answer);
        QFETCH(bool, reaches);
        QFETCH(bool, lateOnceAnswered);
        front_->standIn->answerFor = [&](const QKeyEvent&) { return ScreenReaderStandIn::Answer{answerAfterMs, answer}; };
        const qint64 typedAt = recorder_->clock.elapsed();
        typeInto(recorder_.get(), QStringLiteral("a"));
        QCOMPARE(recorder_->typed, QString());  // held until the answer
        QCOMPARE(front_->standIn->asked, 2);    // press and release

        if (reaches) {
            QVERIFY(waitFor([&] { return !recorder_->typed.isEmpty(); }));
            QCOMPARE(recorder_->typed, QStringLiteral("a"));
            const qint64 waited = recorder_->at.first() - typedAt;
            QVERIFY2(waited <= ScreenReaderKeys::kLateMs + 1000, qPrintable(QString::number(waited)));
        }
        if (answerAfterMs >= 0) QVERIFY(waitFor([&] { return front_->standIn->answered == 2; }));
        QCoreApplication::processEvents();
        // A late answer, when it comes, takes nothing back.
        QCOMPARE(recorder_->typed, reaches ? QStringLiteral("a") : QString());
        QCOMPARE(front_->broker->answersLate(), lateOnceAnswered);
    }

    // A hung screen reader: ten keys typed in half a second each reach the program within
    // the one short wait of being typed (and a second's grace for a busy machine), all of
    // them, in order.
    void keys_aHungScreenReaderCostsOneShortWait() {
        front_->standIn->answerFor = [](const QKeyEvent&) { return ScreenReaderStandIn::Answer{-1, KeyAnswer::None}; };
        const QString keys = QStringLiteral("abcdefghij");
        QList<qint64> typedAt;
        for (QChar c : keys) {
            typedAt << recorder_->clock.elapsed();
            typeInto(recorder_.get(), c);
            QTest::qWait(50);
        }
        QVERIFY(waitFor([&] { return recorder_->typed.size() == keys.size(); }));
        QCOMPARE(recorder_->typed, keys);
        for (int i = 0; i < keys.size(); ++i)
            QVERIFY2(recorder_->at.at(i) - typedAt.at(i) <= ScreenReaderKeys::kLateMs + 1000, qPrintable(QStringLiteral("key %1 waited %2 ms")
                                                                                  .arg(i).arg(recorder_->at.at(i) - typedAt.at(i))));
        // Keys typed once the screen reader is late go on at once.
        const qint64 before = recorder_->clock.elapsed();
        typeInto(recorder_.get(), QStringLiteral("k"));
        QVERIFY(waitFor([&] { return recorder_->typed.endsWith(u'k'); }));
        QVERIFY(recorder_->at.last() - before < 500);
    }

    // Once the screen reader answers in time again, keys wait for it again: its own key then
    // never reaches the program.
    void keys_theWaitComesBackWithTheScreenReader() {
        front_->standIn->answerFor = [](const QKeyEvent&) { return ScreenReaderStandIn::Answer{-1, KeyAnswer::None}; };
        typeInto(recorder_.get(), QStringLiteral("a"));
        QVERIFY(waitFor([&] { return front_->broker->answersLate(); }));
        front_->standIn->answerFor = [](const QKeyEvent& key) {
            return ScreenReaderStandIn::Answer{20, key.key() == Qt::Key_C ? KeyAnswer::Kept : KeyAnswer::Left};
        };
        typeInto(recorder_.get(), QStringLiteral("b"));
        QVERIFY(waitFor([&] { return !front_->broker->answersLate(); }));
        const int answered = front_->standIn->answered;
        typeInto(recorder_.get(), QStringLiteral("cd"));
        QVERIFY(waitFor([&] { return front_->standIn->answered == answered + 4; }));
        QVERIFY(waitFor([&] { return recorder_->typed.endsWith(u'd'); }));
        QCOMPARE(recorder_->typed, QStringLiteral("abd"));
    }

    // Answers that come out of order still hand the keys on in the order they were typed.
    void keys_orderKeptWhateverOrderTheAnswersCome() {
        front_->standIn->answerFor = [](const QKeyEvent& key) {
            return ScreenReaderStandIn::Answer{key.key() == Qt::Key_A ? 300 : 10, KeyAnswer::Left};
        };
        typeInto(recorder_.get(), QStringLiteral("abc"));
        QVERIFY(waitFor([&] { return recorder_->typed.size() == 3; }));
        QCOMPARE(recorder_->typed, QStringLiteral("abc"));
        QVERIFY(!front_->broker->answersLate());
    }

    // Each parent is told as showing before anything inside it, and everything that shows
    // is told; a control wholly under a sibling in front of it is told as not showing.
    void showing_parentsFirstAndOnlyWhatShows() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* outer = new QFrame;
        layout->addWidget(outer);
        auto* inner = new QFrame(outer);
        inner->setGeometry(0, 0, 80, 40);
        auto* field = new QLineEdit(inner);
        // Two banners on one spot, as the windows have them.
        auto* behind = new ClickableLabel(ClickableLabel::Kind::Link, outer);
        behind->setGeometry(0, 50, 80, 20);
        auto* front = new ClickableLabel(ClickableLabel::Kind::Link, outer);
        front->setGeometry(0, 50, 80, 20);
        front->setAutoFillBackground(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        listenToShowing(record);
        announceShowing(&window);

        QList<QObject*> shown;
        for (const Told& t : told)
            if (t.showing) shown << t.widget;
        for (QObject* object : QList<QObject*>({&window, outer, inner, field, front}))
            QVERIFY2(shown.contains(object), object->metaObject()->className());
        QVERIFY(shown.indexOf(&window) < shown.indexOf(outer));
        QVERIFY(shown.indexOf(outer) < shown.indexOf(inner));
        QVERIFY(shown.indexOf(inner) < shown.indexOf(field));
        QVERIFY(!shown.contains(behind));
        QVERIFY(std::any_of(told.cbegin(), told.cend(), [&](const Told& t) { return t.widget == behind; }));
    }

    // Alt+F, Esc, Alt+H, Esc, Esc: Qt's menu bar kept the keyboard with no menu open, and
    // Space reached nothing. The keyboard goes back to the control that had it.
    void menus_theKeyboardComesBackAfterMenus() {
        front_.reset();
        QMainWindow window;
        QMenuBar* bar = window.menuBar();
        bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        bar->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
        giveKeyboardBackAfterMenus(bar);
        auto* field = new QLineEdit;
        window.setCentralWidget(field);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QVERIFY(field->hasFocus());

        auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : &window;
            QTest::keyClick(target->windowHandle() ? target->windowHandle() : window.windowHandle(), key, modifiers);
            QTest::qWait(20);
        };
        press(Qt::Key_F, Qt::AltModifier);
        QVERIFY(waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        press(Qt::Key_Escape);
        press(Qt::Key_H, Qt::AltModifier);
        QVERIFY(waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        press(Qt::Key_Escape);
        press(Qt::Key_Escape);
        QVERIFY(waitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        QVERIFY(waitFor([&] { return field->hasFocus(); }, 2000));
        QTest::keyClick(window.windowHandle(), Qt::Key_Space);
        QCOMPARE(field->text(), QStringLiteral(" "));
    }
};

QUENLITH_TEST_MAIN(WorkaroundsTest)
#include "test_workarounds.moc"
