// The catalogue compiler refuses a malformed catalogue and names the row at fault.
#include "testmain.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

const QStringList kSigns = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                            "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
// Rows whose interpretation cell must be empty. The fixture leaves them blank, and row 57 serves
// the case that fills one in.
const QList<int> kWithoutInterpretation = {57, 73, 116, 133, 138, 174, 229, 235, 241, 250, 306, 335, 344, 358};

// Column texts of a well-formed catalogue, row by row.
QList<QStringList> wellFormedRows() {
    QList<QStringList> rows;
    for (int n = 1; n <= 360; ++n) {
        // The row number keeps every symbol distinct, since a repeated text is refused.
        const QString symbol = QStringLiteral("The image of degree %1.").arg(n);
        QString interpretation;
        // Padding with x brings the text to 300 characters, and the number at its front keeps it
        // unique.
        if (!kWithoutInterpretation.contains(n))
            interpretation = QStringLiteral("Guidance number %1 for you. ").arg(n).leftJustified(300, u'x');
        // Thirty rows to a sign, by integer division: row 30 gives 29 / 30 = 0, Aries; row 31
        // gives 1, Taurus; row 360 gives 11, Pisces.
        rows << QStringList{QString::number(n), kSigns[(n - 1) / 30], symbol, interpretation};
    }
    return rows;
}

// An exit code of -1 with "cannot write fixture" means the compiler was never started.
struct Run {
    int exitCode;
    QString errors;
};

// Writes the rows as tab-separated UTF-8 into a temporary directory, runs the compiler on them and
// returns its exit code and error output. Cells are joined unescaped, so a tab inside one becomes
// an extra column. The directory and the compiled output vanish on return.
Run compile(const QList<QStringList>& rows, const QString& header = QStringLiteral("number\tsign\tsymbol\tinterpretation")) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("catalogue.tsv")));
    if (!file.open(QIODevice::WriteOnly)) return {-1, QStringLiteral("cannot write fixture")};
    file.write(header.toUtf8() + '\n');
    for (const QStringList& row : rows) file.write(row.join(u'\t').toUtf8() + '\n');
    // Closing flushes the buffered rows, so that the child process reads the whole file.
    file.close();
    QProcess catgen;
    catgen.start(QStringLiteral(CATGEN_PATH), {file.fileName(), dir.filePath(QStringLiteral("out.inc"))});
    catgen.waitForFinished();
    return {catgen.exitCode(), QString::fromUtf8(catgen.readAllStandardError())};
}

}  // namespace

class CatgenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wellFormed_compiles() {
        const Run run = compile(wellFormedRows());
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.exitCode, 0);
    }

    // Rows count from 1 as in the catalogue, columns from 0: number, sign, symbol, interpretation.
    void malformed_isRefusedNamingTheRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("complaint");
        // Four cells are joined by three tabs; the one inside the text makes a fifth column.
        QTest::newRow("tab inside a text") << 12 << 2 << "An image\twith a tab." << "found 5";
        QTest::newRow("number out of order") << 40 << 0 << "41" << "out of order";
        QTest::newRow("sign against the numbering") << 31 << 1 << "Aries" << "contradicts the numbering";
        QTest::newRow("symbol too short") << 7 << 2 << "Short." << "has 6 characters";
        QTest::newRow("symbol too long") << 8 << 2 << QString(149, u'a') << "has 149 characters";
        QTest::newRow("symbol empty") << 9 << 2 << "" << "symbol sentence is empty";
        QTest::newRow("symbol repeated") << 10 << 2 << "The image of degree 9." << "repeats an earlier row";
        QTest::newRow("interpretation where none belongs") << 57 << 3 << QString(300, u'y') << "must stay empty";
        QTest::newRow("interpretation missing") << 58 << 3 << "" << "interpretation is missing";
        QTest::newRow("interpretation too long") << 59 << 3 << QString(712, u'z') << "has 712 characters";
        // Index 58 is row 59, so row 60 repeats the row just before it.
        QTest::newRow("interpretation repeated") << 60 << 3 << wellFormedRows()[58][3] << "repeats an earlier row";
        QTest::newRow("control character") << 61 << 2 << "A bell \a rings out." << "control character";
    }
    void malformed_isRefusedNamingTheRow() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, complaint);
        QList<QStringList> rows = wellFormedRows();
        // Only this cell departs from a well-formed catalogue.
        rows[row - 1][column] = text;
        const Run run = compile(rows);
        QCOMPARE(run.exitCode, 1);
        // The colon keeps "row 4: " from matching a complaint about row 40.
        QVERIFY2(run.errors.contains(QStringLiteral("row %1: ").arg(row)), qPrintable(run.errors));
        QVERIFY2(run.errors.contains(complaint), qPrintable(run.errors));
    }

    void missingRowsOrHeader_areRefused() {
        QList<QStringList> rows = wellFormedRows();
        rows.removeLast();
        QVERIFY(compile(rows).errors.contains(QStringLiteral("ends after 359 rows")));
        QVERIFY(compile(wellFormedRows(), QStringLiteral("number,sign,symbol,interpretation")).errors.contains(u"header"));
    }
};

QUENLITH_TEST_MAIN(CatgenTest)
#include "test_catgen.moc"
