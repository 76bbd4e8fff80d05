// Each window as assistive technology and the window system see it: a window (frame or
// dialog) named by its caption, with a close button and neither minimise nor maximise, and
// nothing inside it that passes for a window; its texts in reading order; the reading
// window's description, which a screen reader speaks as the window comes up; and of the two
// banners on one spot, only the one in front showing; and the interpretation read by word
// and by line as a screen reader moves through it.
#include "oracle/reading.h"
#include "recordingoutside.h"
#include "screenreaderstandin.h"
#include "testmain.h"
#include "ui/windows/frmabout.h"
#include "ui/windows/frmdisplay.h"
#include "ui/windows/frmmain.h"
#include "ui/windows/frmnagscreen2.h"
#include "ui/accessibility/accessibility.h"
#include "ui/widgets/pictures.h"
#include "ui/accessibility/accessibletext.h"
#include "ui/windows/banners.h"
#include "ui/windows/hooks.h"

#include <QAccessible>
#include <QMenu>
#include <QAccessibleInterface>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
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

// Every object below `node`, depth first in the order assistive technology walks them.
void collect(QAccessibleInterface* node, QList<QAccessibleInterface*>& into) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child) continue;
        into << child;
        collect(child, into);
    }
}

QList<QAccessibleInterface*> below(QWidget* window) {
    QList<QAccessibleInterface*> all;
    collect(accessibleOf(window), all);
    return all;
}

std::unique_ptr<QWidget> closingScreen(RecordingOutside& world) {
    world.queueRandom({0.0});  // the support message
    return std::make_unique<frmNagScreen2>();
}

}  // namespace

Q_DECLARE_METATYPE(WindowMaker)
Q_DECLARE_METATYPE(QAccessible::Role)

class AccessibleWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingOutside> world_;

private Q_SLOTS:
    void initTestCase() { installAccessibility(qApp); }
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
        QTest::newRow("closing") << WindowMaker(closingScreen) << QAccessible::Dialog;
    }
    void windows_areWindowsNamedByTheirCaption() {
        QUENLITH_NEEDS_SCREENREADER_WORKAROUNDS();
        QFETCH(WindowMaker, make);
        QFETCH(QAccessible::Role, role);
        std::unique_ptr<QWidget> window = make(*world_);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        QAccessibleInterface* accessible = accessibleOf(window.get());
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), role);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Quenlith v" QUENLITH_EXPECTED_VERSION));
        QCOMPARE(accessible->parent(), QAccessible::queryAccessibleInterface(qApp));
        QVERIFY(accessible->childCount() > 0);

        const Qt::WindowFlags flags = window->windowHandle()->flags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(window->minimumSize(), window->maximumSize());
    }

    // An opened menu bears its caption's name, so a screen reader can say which menu it is in.
    void menus_areNamedAfterTheirCaptions() {
        const std::unique_ptr<QWidget> windows[] = {std::make_unique<frmMain>(), readingWindowFor(135)};
        for (const std::unique_ptr<QWidget>& window : windows) {
            for (const auto& [objectName, name] : {std::pair{"mnuFile", "File"}, std::pair{"mnuHelp", "Help"}}) {
                auto* menu = window->findChild<QMenu*>(QString::fromLatin1(objectName));
                QVERIFY2(menu, objectName);
                QCOMPARE(QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name), QString::fromLatin1(name));
            }
        }
    }

    // A screen reader takes the nearest object with a window's role for the window, and its
    // review stops at that object's edge: panels and frames must be panes and groupings.
    void windows_holdNothingThatPassesForAWindow_data() { windows_areWindowsNamedByTheirCaption_data(); }
    void windows_holdNothingThatPassesForAWindow() {
        QUENLITH_NEEDS_SCREENREADER_WORKAROUNDS();
        QFETCH(WindowMaker, make);
        std::unique_ptr<QWidget> window = make(*world_);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        int panels = 0;
        for (QAccessibleInterface* node : below(window.get())) {
            const QAccessible::Role role = node->role();
            QVERIFY2(role != QAccessible::Window && role != QAccessible::Dialog && role != QAccessible::Border,
                     qPrintable(node->object()->objectName() + QStringLiteral(" has a window's role")));
            QAccessibleInterface* parent = node->parent();
            QVERIFY2(parent && parent->indexOfChild(node) >= 0,
                     qPrintable(node->object()->objectName() + QStringLiteral(" not found in its parent")));
            if (role == QAccessible::Pane || role == QAccessible::Grouping) ++panels;
        }
        // Every panel and captioned frame is one of them.
        int containers = 0;
        for (QWidget* widget : window->findChildren<QWidget*>())
            if (widget->metaObject() == &QFrame::staticMetaObject || qobject_cast<QGroupBox*>(widget)) ++containers;
        QCOMPARE(panels, containers);
    }

    // Review in tree order meets the reading as the eye does: heading, symbol, number,
    // interpretation; the top banner before them, the bottom one after.
    void reading_textsInReadingOrder() {
        QUENLITH_NEEDS_SCREENREADER_WORKAROUNDS();
        std::unique_ptr<QWidget> window = readingWindowFor(135);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const oracle::Reading reading = readingOf(135);
        QStringList texts;
        // The client area: the menus hold a Back of their own.
        for (QAccessibleInterface* node : below(window->findChild<QWidget*>(QStringLiteral("client")))) {
            if (node->state().invisible) continue;
            QString text = node->text(QAccessible::Name);
            if (node->role() == QAccessible::EditableText && node->textInterface())
                text = node->textInterface()->text(0, node->textInterface()->characterCount());
            if (!text.isEmpty()) texts << text;
        }
        const QStringList expected{QStringLiteral("Top banner"), reading.heading(), reading.symbol,
                                   QStringLiteral("Number"), QStringLiteral("Number ") + reading.numberText(),
                                   QStringLiteral("Interpretation"), reading.interpretation, QStringLiteral("Back")};
        qsizetype last = -1;
        for (const QString& want : expected) {
            const qsizetype at = want == u"Top banner" ? texts.indexOf(topBannerText()) : texts.indexOf(want);
            QVERIFY2(at > last, qPrintable(QStringLiteral("'%1' out of order in: %2").arg(want, texts.join(u" | "))));
            last = at;
        }
    }

    // A word runs to the first letter of the next one, so that a screen reader moving by word
    // says the word it passes, the first one included.
    void interpretation_wordsRunToTheNextWord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("word");
        const QString text = QStringLiteral("In the clipped avenues, don't wait.");
        QTest::newRow("the start") << text << 0 << QStringLiteral("In ");
        QTest::newRow("the space after a word") << text << 2 << QStringLiteral("In ");
        QTest::newRow("the next word") << text << 3 << QStringLiteral("the ");
        QTest::newRow("a comma") << text << 22 << QStringLiteral("avenues, ");
        QTest::newRow("an apostrophe") << text << 27 << QStringLiteral("don't ");
        QTest::newRow("the full stop") << text << 34 << QStringLiteral("wait.");
        QTest::newRow("the end") << text << 35 << QStringLiteral("wait.");
        QTest::newRow("space before the first word") << QStringLiteral("  Two words") << 1 << QStringLiteral("  ");
        QTest::newRow("no word at all") << QStringLiteral("...") << 1 << QStringLiteral("...");
    }
    void interpretation_wordsRunToTheNextWord() {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QString, word);
        const auto [start, end] = wordAround(text, offset);
        QCOMPARE(text.mid(start, end - start), word);
    }

    // Ctrl+Left lands where the word a screen reader says starts, so that what lies between
    // the caret and where it was is that word; from the end of the text too, where Qt's own
    // stop before the full stop left Orca nothing to say.
    void interpretation_ctrlLeftLandsOnTheWordsStart_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("select");
        // "In the clipped avenues, don't wait." has 35 characters.
        QTest::newRow("from the end, over the full stop") << 35 << 30 << false;
        QTest::newRow("from inside a word") << 33 << 30 << false;
        QTest::newRow("from a word's start, over a comma") << 24 << 15 << false;
        QTest::newRow("from the second word") << 3 << 0 << false;
        QTest::newRow("from the start: nowhere") << 0 << 0 << false;
        QTest::newRow("with Shift, selecting the last word") << 35 << 30 << true;
    }
    void interpretation_ctrlLeftLandsOnTheWordsStart() {
        QUENLITH_NEEDS_SCREENREADER_WORKAROUNDS();
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, select);
        ReadOnlyTextEdit edit;
        edit.setPlainText(QStringLiteral("In the clipped avenues, don't wait."));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(from);
        edit.setTextCursor(cursor);
        QTest::keyClick(&edit, Qt::Key_Left, select ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        QCOMPARE(edit.textCursor().position(), to);
        QCOMPARE(edit.textCursor().selectedText().size(), select ? from - to : 0);
        if (from > 0) QCOMPARE(wordAround(edit.toPlainText(), to).first, to);
    }

    // Through the reading window itself: the first word with its space, and line by line the
    // lines the reader sees, which together are the whole interpretation.
    void interpretation_readByWordAndByLine() {
        QUENLITH_NEEDS_SCREENREADER_WORKAROUNDS();
        std::unique_ptr<QWidget> window = readingWindowFor(135);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* edit = window->findChild<QPlainTextEdit*>(QStringLiteral("txtDesc"));
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
        QVERIFY(text);
        const QString interpretation = readingOf(135).interpretation;
        QCOMPARE(text->text(0, text->characterCount()), interpretation);
        int start = -1;
        int end = -1;
        const QString firstWord = interpretation.section(u' ', 0, 0) + u' ';
        QCOMPARE(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), firstWord);
        QCOMPARE(text->textAfterOffset(0, QAccessible::WordBoundary, &start, &end),
                 interpretation.section(u' ', 1, 1) + u' ');
        QCOMPARE(text->textBeforeOffset(int(firstWord.size()), QAccessible::WordBoundary, &start, &end), firstWord);

        QStringList lines;
        for (int offset = 0; offset < text->characterCount(); offset = end) {
            lines << text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            QCOMPARE(start, offset);
            QVERIFY(end > offset);
        }
        QCOMPARE(lines.join(QString()), interpretation);
        QCOMPARE(lines.size(), edit->document()->firstBlock().layout()->lineCount());
        QVERIFY(lines.size() > 1);
    }

    // Of the two bottom banners on one spot, the one behind is neither showing nor pressable,
    // on either window, and they trade places when the main window's rotation swaps them.
    void banners_onlyTheOneInFrontShows() {
        auto showingAndPressable = [](QWidget* banner) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(banner);
            const bool pressable = node->actionInterface() &&
                                   node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
            return std::pair(!node->state().invisible, pressable);
        };
        auto main = std::make_unique<frmMain>();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        auto* fullBrand = main->findChild<ClickableLabel*>(QStringLiteral("lblFullBrand"));
        auto* coBrand = main->findChild<ClickableLabel*>(QStringLiteral("lblCobrand"));
        QCOMPARE(showingAndPressable(fullBrand), std::pair(true, true));
        QCOMPARE(showingAndPressable(coBrand), std::pair(false, false));
        bringToFront(coBrand, fullBrand);
        QCOMPARE(showingAndPressable(fullBrand), std::pair(false, false));
        QCOMPARE(showingAndPressable(coBrand), std::pair(true, true));

        std::unique_ptr<QWidget> reading = readingWindowFor(10);
        reading->show();
        QVERIFY(QTest::qWaitForWindowExposed(reading.get()));
        QCOMPARE(showingAndPressable(reading->findChild<QWidget*>(QStringLiteral("lblFullBrand"))), std::pair(false, false));
        QCOMPARE(showingAndPressable(reading->findChild<QWidget*>(QStringLiteral("lblCobrand"))), std::pair(true, true));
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

        // In reading order, each part a sentence of its own, what the picture shows last; the
        // number is left for review.
        QString expected = reading.heading() + QStringLiteral(". ") + reading.symbol;
        if (!reading.interpretation.isEmpty()) expected += u' ' + reading.interpretation;
        expected += QStringLiteral(" Picture: ") + readingPictureDescription(reading.pictureNumber) + u'.';
        QCOMPARE(description, expected);
        QVERIFY(!description.contains(QStringLiteral("Number")));
    }

    // Each of the eight pictures says what it shows, as the picture's name and with the reading.
    void reading_eachPictureSaysWhatItShows() {
        QSet<QString> names;
        for (int picture = 1; picture <= 8; ++picture) {
            auto display = std::make_unique<frmDisplay>(nullptr);
            oracle::Reading reading = readingOf(100);
            reading.pictureNumber = qint16(picture);
            display->showReading(reading);
            const QString name = accessibleOf(display->findChild<QWidget*>(QStringLiteral("picSabian")))->text(QAccessible::Name);
            QVERIFY2(name.size() > 12 && !name.contains(QString::number(picture)), qPrintable(name));
            QVERIFY(accessibleOf(display.get())->text(QAccessible::Description).endsWith(name + u'.'));
            names << name;
        }
        QCOMPARE(names.size(), 8);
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
