// The settings store with its scrambler, the locale date text, and the update reminder that
// keeps its date there. Every test gets a settings folder of its own.
#include "app/datetext.h"
#include "app/initext.h"
#include "app/qtoutside.h"
#include "app/settingsstore.h"
#include "app/updatereminder.h"
#include "links/links.h"
#include "recordingoutside.h"
#include "testmain.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

using namespace quenlith;
using namespace quenlith::app;
using testing::RecordingOutside;

namespace {

const QString kQuestion =
    QStringLiteral("There maybe an update to this software available\rDo you want to check for an update?");

QString storedDate() { return SettingsStore::ReadSetting(QStringLiteral("Duration")); }
void storeDate(const QDateTime& when) { QVERIFY(SettingsStore::WriteSetting(QStringLiteral("Duration"), toDateText(when))); }

QDateTime at(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& contents) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// Date and time of several shapes: every month, both halves of the day, one-digit fields.
QList<QDateTime> sampleMoments() {
    QList<QDateTime> moments{at(2026, 12, 15, 23, 59, 58), at(2027, 1, 1, 0, 0, 1), at(2026, 6, 3, 12, 7, 9)};
    for (int month = 1; month <= 12; ++month) moments << at(2026, month, 10 + month, (month * 5) % 24, 30, month);
    return moments;
}

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<RecordingOutside> world_;

    QString storePath() const { return folder_->filePath(QStringLiteral("Quenlith/quenlith.conf")); }
    QString updatePage() const { return links::linkAddress(links::LinkTarget::UpdatePage); }

    // Swaps the store's folder for a plain file of the same name: nothing can be written.
    void breakStore() {
        QVERIFY(QDir(folder_->path()).rename(QStringLiteral("Quenlith"), QStringLiteral("Quenlith.kept")));
        writeFile(folder_->filePath(QStringLiteral("Quenlith")), "in the way");
    }
    void mendStore() {
        QVERIFY(QFile::remove(folder_->filePath(QStringLiteral("Quenlith"))));
        QVERIFY(QDir(folder_->path()).rename(QStringLiteral("Quenlith.kept"), QStringLiteral("Quenlith")));
    }

private Q_SLOTS:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        world_ = std::make_unique<RecordingOutside>();
        world_->setSettingsFolder(folder_->path());
        world_->setLocalNow(at(2026, 12, 15, 12, 0));
        // What start-up sets; the store must not go by it.
        QCoreApplication::setApplicationName(QStringLiteral("Quenlith"));
    }
    void cleanup() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString problems = world_->problems();
        world_.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // --- scrambler ---

    void scramble_shiftsWithinOneByteCodes_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("scrambled");
        QTest::addColumn<QString>("unscrambled");
        QTest::newRow("empty") << QString() << QString() << QString();
        QTest::newRow("key: letters only, no / or \\") << "Duration" << "Izwfynts" << "Duration";
        QTest::newRow("lowest codes") << QStringLiteral("\x00\x01 ").append(QChar(0)) << QStringLiteral("\x05\x06%\x05")
                                      << QStringLiteral("\x00\x01 ").append(QChar(0));
        QTest::newRow("highest kept code") << QString(QChar(250)) << QString(QChar(255)) << QString(QChar(250));
        QTest::newRow("pushed past 255 is left out")
            << QStringLiteral("a") + QChar(251) + QChar(255) + u'b' << "fg" << "ab";
        QTest::newRow("no single-byte code is left out") << QString::fromUtf8("a€ b😀") << "f%g" << "a b";
    }
    void scramble_shiftsWithinOneByteCodes() {
        QFETCH(QString, plain);
        QFETCH(QString, scrambled);
        QFETCH(QString, unscrambled);
        QCOMPARE(Scramble(plain), scrambled);
        QCOMPARE(Unscramble(scrambled), unscrambled);
    }

    // Text that was never scrambled: codes below the offset, and beyond one byte, are left out.
    void unscramble_dropsWhatScrambleCannotHaveMade() {
        const QString stray = QStringLiteral("\x01\x04\x05") + u'F' + QChar(0) + QChar(0x100) + QChar(0x104);
        QCOMPARE(Unscramble(stray), QStringLiteral("\x00").append(u'A'));
    }

    // --- store ---

    void store_keepsTextScrambledUnderTheProgramsName_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("date text") << "12/15/2026 11:59:58 PM";
        QTest::newRow("INI punctuation") << "@a;b,c=d\"e\\f[g]h#i %20";
        QTest::newRow("control characters") << QStringLiteral("\x01\t\r\n\x1b end");
        QTest::newRow("highest codes") << QString(QChar(0xa0)) + QChar(0xd6) + QChar(250);
        QTest::newRow("a megabyte") << QString(1 << 20, u'7');
        // Texts whose scrambled form the file's syntax would take for something else.
        QTest::newRow("stored as an @ form") << Unscramble(QStringLiteral("@Invalid()"));
        QTest::newRow("stored as a list, with blanks around") << Unscramble(QStringLiteral(" mjqqt, |twqi\t "));
        QTest::newRow("stored with quotes and escapes") << Unscramble(QStringLiteral("\"a\" \\x41\\\"; c"));
    }
    void store_keepsTextScrambledUnderTheProgramsName() {
        QFETCH(QString, text);
        QCOMPARE(storedDate(), QString());
        QVERIFY(SettingsStore::WriteSetting(QStringLiteral("Duration"), QStringLiteral("first")));
        QVERIFY(SettingsStore::WriteSetting(QStringLiteral("Duration"), text));
        QCOMPARE(storedDate(), text);

        // Named after the executable, not the application name; neither key nor value in plain.
        const QByteArray file = contentsOf(storePath());
        QVERIFY(file.startsWith("[Settings]\n"));
        QVERIFY(!file.contains("Duration"));
        if (text.size() > 4) QVERIFY(!file.contains(text.toUtf8().left(12)));
        QCOMPARE(QDir(folder_->filePath(QStringLiteral("Quenlith"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("quenlith.conf")});
    }

    void store_renamedProgramStartsEmpty() {
        storeDate(at(2026, 1, 1, 9, 0));
        world_->setProgramName(QStringLiteral("quenlith-copy"));
        QCOMPARE(storedDate(), QString());
        world_->setProgramName(QStringLiteral("quenlith"));
        QCOMPARE(fromDateText(storedDate()), at(2026, 1, 1, 9, 0));
    }

    void store_isNamedAfterTheRunningExecutable() {
        QCOMPARE(QtOutside().programName(), QStringLiteral("test_settings"));
    }

    void store_unwritableFailsQuietlyAndTheStartGoesOn_data() {
        QTest::addColumn<QString>("blocker");  // a plain file where a folder would have to be
        QTest::addColumn<QString>("settingsFolder");
        QTest::newRow("store's own folder is a file") << "Quenlith" << "";
        QTest::newRow("settings folder cannot be created") << "config" << "config/deeper";
    }
    void store_unwritableFailsQuietlyAndTheStartGoesOn() {
        QFETCH(QString, blocker);
        QFETCH(QString, settingsFolder);
        writeFile(folder_->filePath(blocker), "not a folder");
        if (!settingsFolder.isEmpty()) world_->setSettingsFolder(folder_->filePath(settingsFolder));

        QVERIFY(!SettingsStore::WriteSetting(QStringLiteral("Duration"), QStringLiteral("x")));
        QCOMPARE(storedDate(), QString());
        UpdateReminder();  // tries to note the first start, fails, returns
        QVERIFY(world_->shownMessages.isEmpty());
        QVERIFY(world_->openedAddresses.isEmpty());
        QCOMPARE(contentsOf(folder_->filePath(blocker)), QByteArray("not a folder"));
    }

    // --- reading the settings file ---

    // The text as it stands in the file, found as Qt finds it: wherever Qt itself reads a
    // plain text, the same text; where it would make a list or a typed value, the characters.
    void iniText_readsTheFileAsQtDoesButTakesNoType_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QByteArray("[Settings]\nk=abc\n") << true << "abc";
        QTest::newRow("blanks around, a comment after") << QByteArray("[Settings]\nk =  a b \t; note\n") << true << "a b";
        QTest::newRow("quoted blanks, = and ;") << QByteArray("[Settings]\nk=\" a=b; \"\n") << true << " a=b; ";
        QTest::newRow("escapes") << QByteArray("[Settings]\nk=\\x41\\101\\t\\\\\\\"\\q\\x\n") << true << "AA\t\\\"";
        QTest::newRow("escaped blank at the end") << QByteArray("[Settings]\nk=a \\x20 \n") << true << "a  ";
        QTest::newRow("continued over a line end") << QByteArray("[Settings]\nk=ab\\\r\n  cd\n") << true << "ab  cd";
        QTest::newRow("quoted across a line end") << QByteArray("[Settings]\nk=\"a\nb\"\n") << true << "a\nb";
        QTest::newRow("an unquoted comma") << QByteArray("[Settings]\nk=a , b,c\n") << true << "a , b,c";
        QTest::newRow("quoted, then a comma") << QByteArray("[Settings]\nk=\"a\" , b\n") << true << "a, b";
        QTest::newRow("doubled @ undone") << QByteArray("[Settings]\nk=@@Invalid()\n") << true << "@Invalid()";
        QTest::newRow("@ form as written") << QByteArray("[Settings]\nk=@Variant(\\0\\0\\0\\x7f)\n") << true
                                           << QStringLiteral("@Variant(").append(QChar(0)).append(QChar(0)).append(QChar(0)).append(QChar(0x7f)).append(u')');
        QTest::newRow("UTF-8 after a byte-order mark") << QByteArray("\xef\xbb\xbf[Settings]\nk=\xc3\xa9\n") << true << "\u00e9";
        QTest::newRow("the last of several") << QByteArray("[Settings]\nk=1\n[Other]\nk=2\n[Settings]\nk=3\nk=4\n") << true << "4";
        QTest::newRow("escaped names") << QByteArray("[%53ettings]\n%6B=5\n") << true << "5";
        QTest::newRow("comment lines, CR LF") << QByteArray("; [Settings]\r\n[Settings]\r\n;k=1\r\nk=2\r\n") << true << "2";
        QTest::newRow("empty value") << QByteArray("[Settings]\nk=\n") << true << "";
        QTest::newRow("elsewhere only") << QByteArray("k=1\n[Settings2]\nk=3\n[settings]\nk=4\n[Settings]\nkk=5\n") << false << "";
        QTest::newRow("a header that does not close") << QByteArray("[Settings\nk=1\n") << true << "1";
    }
    void iniText_readsTheFileAsQtDoesButTakesNoType() {
        QFETCH(QByteArray, file);
        QFETCH(bool, found);
        QFETCH(QString, text);
        const std::optional<QString> read = iniText(file, QStringLiteral("Settings"), QStringLiteral("k"));
        QCOMPARE(read.has_value(), found);
        if (found) QCOMPARE(*read, text);

        const QString path = folder_->filePath(QStringLiteral("qt.ini"));
        writeFile(path, file);
        const QVariant qt = QSettings(path, QSettings::IniFormat).value(QStringLiteral("Settings/k"));
        if (qt.typeId() == QMetaType::QString) QCOMPARE(qt.toString(), read.value_or(QStringLiteral("(none)")));
        if (!found) QVERIFY(!qt.isValid());
    }

    // --- date text ---

    void dateText_hasFourDigitYearsNoZoneAndFallsBackToIso_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("en_US, M/d/yy") << "en_US" << "12/5/2026 11:59:58 PM";
        QTest::newRow("de_DE, dd.MM.yy") << "de_DE" << "05.12.2026 23:59:58";
        QTest::newRow("hr_HR, zone in brackets") << "hr_HR" << "05. 12. 2026. 23:59:58";
        QTest::newRow("ar_EG, Arabic digits") << "ar_EG" << "2026-12-05T23:59:58";
        QTest::newRow("ja_JP, kanji") << "ja_JP" << "2026-12-05T23:59:58";
    }
    void dateText_hasFourDigitYearsNoZoneAndFallsBackToIso() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        const QDateTime when = at(2026, 12, 5, 23, 59, 58).addMSecs(640);
        QCOMPARE(toDateText(when), text);
        QCOMPARE(fromDateText(text), at(2026, 12, 5, 23, 59, 58));
    }

    void dateText_roundTripsInEveryLocale() {
        QStringList broken;
        const QList<QDateTime> moments = sampleMoments();
        for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            QLocale::setDefault(locale);
            for (const QDateTime& when : moments) {
                const QString text = toDateText(when);
                const QString kept = Unscramble(Scramble(text));
                if (kept != text || fromDateText(kept) != when) {
                    broken << locale.name() + u' ' + when.toString(Qt::ISODate) + QStringLiteral(" -> ") + text;
                    break;
                }
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
    }

    void dateText_notADateIsInvalid_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "hello";
        QTest::newRow("no such day") << "2/30/2026 10:00:00 AM";
        QTest::newRow("date without time") << "12/15/2026";
    }
    void dateText_notADateIsInvalid() {
        QFETCH(QString, text);
        QVERIFY(!fromDateText(text).isValid());
    }

    // --- update reminder ---

    void reminder_firstStartNotesTheDateAndAsksNothing() {
        world_->setLocalNow(at(2026, 3, 4, 7, 26, 31));
        UpdateReminder();
        QVERIFY(world_->shownMessages.isEmpty());
        QCOMPARE(storedDate(), QStringLiteral("3/4/2026 7:26:31 AM"));
    }

    void reminder_asksOnlyPastFourteenCalendarDays_data() {
        QTest::addColumn<QDateTime>("stored");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("asks");
        const QDateTime noon = at(2026, 12, 15, 12, 0);
        QTest::newRow("15 days ago") << noon.addDays(-15) << noon << true;
        QTest::newRow("14 days ago") << noon.addDays(-14) << noon << false;
        QTest::newRow("same day") << noon << noon << false;
        QTest::newRow("14 days ahead") << noon.addDays(14) << noon << false;
        QTest::newRow("15 days ahead (clock set back)") << noon.addDays(15) << noon << true;
        QTest::newRow("23:59, then 00:01 fifteen days on") << at(2026, 12, 1, 23, 59) << at(2026, 12, 16, 0, 1) << true;
        QTest::newRow("00:01, then 23:59 fourteen days on") << at(2026, 12, 1, 0, 1) << at(2026, 12, 15, 23, 59) << false;
        QTest::newRow("across the year") << at(2026, 12, 20, 8, 0) << at(2027, 1, 4, 8, 0) << true;
    }
    void reminder_asksOnlyPastFourteenCalendarDays() {
        QFETCH(QDateTime, stored);
        QFETCH(QDateTime, now);
        QFETCH(bool, asks);
        storeDate(stored);
        const QString before = storedDate();
        world_->setLocalNow(now);
        if (asks) world_->expectMessage(kQuestion, MessageAnswer::No);

        UpdateReminder();
        QCOMPARE(world_->shownMessages.size(), asks ? 1 : 0);
        QCOMPARE(storedDate(), asks ? toDateText(now) : before);
        QVERIFY(world_->openedAddresses.isEmpty());
    }

    void reminder_yesNotesTheAnswerTimeThenOpensTheUpdatePage() {
        storeDate(at(2026, 11, 1, 9, 0));
        const QDateTime answered = at(2026, 12, 15, 12, 1, 30);
        world_->expectMessage(kQuestion, MessageAnswer::Yes);
        world_->whileAsking = [&](const MessageRequest&) { world_->setLocalNow(answered); };
        QString storedWhenOpening;
        world_->whenOpening = [&](const QString&) { storedWhenOpening = storedDate(); };

        UpdateReminder();
        QCOMPARE(world_->shownMessages.size(), 1);
        const MessageRequest& question = world_->shownMessages.first();
        QCOMPARE(question.title, QStringLiteral("Quenlith"));
        QCOMPARE(question.icon, MessageRequest::Icon::Information);
        QCOMPARE(question.buttons, MessageRequest::Buttons::YesNo);
        QCOMPARE(world_->openedAddresses, QStringList{updatePage()});
        QCOMPARE(storedWhenOpening, toDateText(answered));
    }

    void reminder_noRenewsAndStaysQuietForFourteenDays() {
        storeDate(at(2026, 10, 1, 9, 0));
        world_->expectMessage(kQuestion, MessageAnswer::No);
        UpdateReminder();
        QVERIFY(world_->openedAddresses.isEmpty());
        QCOMPARE(storedDate(), toDateText(at(2026, 12, 15, 12, 0)));

        for (int day = 0; day <= 14; ++day) {
            world_->setLocalNow(at(2026, 12, 15, 23, 59).addDays(day));
            UpdateReminder();
        }
        QCOMPARE(world_->shownMessages.size(), 1);
        world_->setLocalNow(at(2026, 12, 30, 0, 0));
        world_->expectMessage(kQuestion, MessageAnswer::No);
        UpdateReminder();
        QCOMPARE(world_->shownMessages.size(), 2);
    }

    void reminder_damagedValueAsksAndWritesNothing_data() {
        QTest::addColumn<QByteArray>("value");  // as it stands in the file
        QTest::newRow("not a date") << QByteArray("mjqqt");  // "hello", scrambled
        QTest::newRow("never scrambled") << QByteArray("12/15/2026 11:59:58 PM");
        QTest::newRow("control characters") << QByteArray("\x06\x07\x1b[2J\\x1\\0");
        QTest::newRow("a megabyte") << QByteArray(1 << 20, '6');
        QTest::newRow("not valid UTF-8") << QByteArray("\xc3\x28\xff\xfe\x80 67");
        QTest::newRow("a lone quote") << QByteArray("\"");
        QTest::newRow("bytes in an @ form") << QByteArray("@ByteArray(mjqqt)");
        QTest::newRow("an unquoted comma (a list)") << QByteArray("mjqqt, |twqi");
        QTest::newRow("quoted, then a comma") << QByteArray("\"mjqqt\", |twqi");
        QTest::newRow("no value in an @ form") << QByteArray("@Invalid()");
        QTest::newRow("a typed value in an @ form") << QByteArray("@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x5\\0)");
        // Quoted, as a scrambled date may hold a ";" (a "6"), which would start a comment.
        QTest::newRow("a scrambled date as bytes")
            << Scramble(toDateText(at(2026, 1, 1, 9, 0))).toLatin1().prepend("\"@ByteArray(").append(")\"");
    }
    void reminder_damagedValueAsksAndWritesNothing() {
        QFETCH(QByteArray, value);
        const QByteArray file = "[Settings]\n" + Scramble(QStringLiteral("Duration")).toLatin1() + '=' + value + '\n';
        writeFile(storePath(), file);
        QVERIFY(!storedDate().isEmpty());

        for (int start = 0; start < 2; ++start) {
            world_->setLocalNow(at(2026, 12, 15, 12, 0).addDays(start * 400));
            UpdateReminder();
        }
        QVERIFY(world_->shownMessages.isEmpty());
        QVERIFY(world_->openedAddresses.isEmpty());
        QCOMPARE(contentsOf(storePath()), file);
    }

    void reminder_yesOpensThePageEvenWhenTheDateCannotBeKept() {
        storeDate(at(2026, 11, 1, 9, 0));
        world_->expectMessage(kQuestion, MessageAnswer::Yes);
        world_->whileAsking = [this](const MessageRequest&) { breakStore(); };
        UpdateReminder();
        QCOMPARE(world_->openedAddresses, QStringList{updatePage()});

        // The old date stayed, so the next start asks again.
        world_->whileAsking = {};
        mendStore();
        world_->expectMessage(kQuestion, MessageAnswer::No);
        UpdateReminder();
        QCOMPARE(world_->shownMessages.size(), 2);
    }

    // The real box the question comes in: the lone carriage return breaks the line just as a
    // newline would (the box takes the size of the same text broken by one), and Enter says Yes.
    // A screen reader gets the break as a line feed, so the two sentences stay two when spoken.
    void question_realBoxBreaksTheLineAndAnswersYesOnEnter() {
        MessageRequest question;
        question.title = QStringLiteral("Quenlith");
        question.text = kQuestion;
        question.buttons = MessageRequest::Buttons::YesNo;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QSize shown;
        QStringList spoken;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            icon = box->icon();
            shown = box->size();
            for (QLabel* label : box->findChildren<QLabel*>())
                if (!label->text().isEmpty()) spoken << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(QtOutside().showMessage(question), MessageAnswer::Yes);
        QCOMPARE(title, QStringLiteral("Quenlith"));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(spoken, QStringList{QString(kQuestion).replace(u'\r', u'\n')});

        QMessageBox brokenByNewline(QMessageBox::Information, question.title, QString(kQuestion).replace(u'\r', u'\n'),
                                    QMessageBox::Yes | QMessageBox::No);
        brokenByNewline.show();
        QVERIFY(QTest::qWaitForWindowExposed(&brokenByNewline));
        QCOMPARE(shown, brokenByNewline.size());
    }

    void reminder_renamedProgramBehavesAsOnAFirstStart() {
        storeDate(at(2026, 1, 1, 9, 0));
        world_->setProgramName(QStringLiteral("quenlith-copy"));
        UpdateReminder();
        QVERIFY(world_->shownMessages.isEmpty());
        QCOMPARE(storedDate(), toDateText(at(2026, 12, 15, 12, 0)));
    }
};

QUENLITH_TEST_MAIN(SettingsTest)
#include "test_settings.moc"
