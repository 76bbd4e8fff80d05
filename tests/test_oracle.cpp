// The catalogue's numbering and content rules, and how two random values become a reading.
#include "oracle/oracle.h"
#include "britishspelling.h"
#include "testmain.h"

#include <QSet>

#include <cmath>
#include <limits>

using namespace quenlith::oracle;

namespace {
// The largest double under 1.0 is the top value a draw from the half-open range [0, 1) can give.
// Rounding up to 1.0 while scaling would push a reading past number 360 or picture 8.
const double kBelowOne = std::nextafter(1.0, 0.0);
// Keep these in ascending order: the test builds its own list by counting upwards and compares the
// two as lists, so order matters as well as content.
const QList<int> kWithoutInterpretation = {57, 73, 116, 133, 138, 174, 229, 235, 241, 250, 306, 335, 344, 358};
}  // namespace

// Qt Test runs each private slot as a test. A slot with a partner ending in _data runs once per
// row of that partner's table, and QFETCH picks the values by column name, so names and types must
// agree between the two.
class OracleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Known rows: each sign's first and last number as the catalogue's numbering table gives
    // them, and one degree inside a sign.
    void numbering_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<int>("degree");
        // Twelve signs of thirty numbers each, without gap or overlap. Testing both ends of each
        // block catches an off-by-one at the joins, such as 30 falling into Taurus.
        const struct {
            int first, last;
            const char* sign;
        } signs[] = {{1, 30, "Aries"},       {31, 60, "Taurus"},     {61, 90, "Gemini"},     {91, 120, "Cancer"},
                     {121, 150, "Leo"},      {151, 180, "Virgo"},    {181, 210, "Libra"},    {211, 240, "Scorpio"},
                     {241, 270, "Sagittarius"}, {271, 300, "Capricorn"}, {301, 330, "Aquarius"}, {331, 360, "Pisces"}};
        for (const auto& row : signs) {
            QTest::addRow("%d, first of %s", row.first, row.sign) << row.first << row.sign << 1;
            QTest::addRow("%d, last of %s", row.last, row.sign) << row.last << row.sign << 30;
        }
        // Counting from zero, 134 / 30 = 4 with remainder 14: the fifth sign, degree 14 + 1 = 15.
        QTest::newRow("135, Leo 15") << 135 << "Leo" << 15;
        QTest::newRow("57, Taurus 27") << 57 << "Taurus" << 27;
    }
    void numbering() {
        QFETCH(int, number);
        QFETCH(QString, sign);
        QFETCH(int, degree);
        // The sign is checked by two routes, the entry's own field and signOf, so the two cannot
        // drift apart.
        const SymbolEntry entry = SymbolCatalogue::entry(number);
        QCOMPARE(entry.number, number);
        QCOMPARE(entry.sign, sign);
        QCOMPARE(SymbolCatalogue::signOf(number), sign);
        QCOMPARE(SymbolCatalogue::degreeOf(number), degree);
    }

    void content_interpretationsMissingExactlyAtTheFourteen() {
        QList<int> empty;
        for (int n = 1; n <= SymbolCatalogue::Count; ++n)
            if (SymbolCatalogue::entry(n).interpretation.isEmpty()) empty << n;
        // Comparing whole lists catches a text that has gone missing as well as one that has
        // appeared where none is expected.
        QCOMPARE(empty, kWithoutInterpretation);
    }

    void content_textsArePlainAndDistinct() {
        QSet<QString> symbols;
        QSet<QString> interpretations;
        for (int n = 1; n <= SymbolCatalogue::Count; ++n) {
            const SymbolEntry entry = SymbolCatalogue::entry(n);
            // Lengths count UTF-16 units. The number passed as the message tells which entry
            // failed.
            QVERIFY2(entry.symbol.size() >= 8 && entry.symbol.size() <= 148, qPrintable(QString::number(n)));
            QVERIFY2(!symbols.contains(entry.symbol), qPrintable(QString::number(n)));
            symbols << entry.symbol;
            // This must come before the length and duplicate checks: an empty interpretation is
            // allowed, yet it is shorter than 266, and the second one would count as a duplicate.
            if (entry.interpretation.isEmpty()) continue;
            QVERIFY2(entry.interpretation.size() >= 266 && entry.interpretation.size() <= 711,
                     qPrintable(QString::number(n)));
            QVERIFY2(!interpretations.contains(entry.interpretation), qPrintable(QString::number(n)));
            interpretations << entry.interpretation;
            // isPrint accepts a space but rejects tabs, line breaks and other control characters,
            // so a stray break inside a text fails here.
            for (QChar c : entry.symbol + entry.interpretation)
                QVERIFY2(c.isPrint(), qPrintable(QString::number(n)));
        }
    }

    // The checker itself: American forms are caught, British ones and look-alikes pass.
    void spelling_checkerKnowsBothSpellings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("american");
        const std::pair<const char*, const char*> caught[] = {
            {"a bright color", "color"},       {"Honored guests", "Honored"},     {"the town center", "center"},
            {"grayness", "grayness"},          {"a weary traveler", "traveler"},  {"You recognize it", "recognize"},
            {"analyzing the knot", "analyzing"}, {"a pretense", "pretense"},      {"green mold", "mold"},
            {"walk toward it", "toward"},      {"an airplane", "airplane"},       {"his neighbors", "neighbors"},
            {"a favorite", "favorite"}};
        for (const auto& [text, word] : caught) QTest::newRow(text) << QString::fromLatin1(text) << QString::fromLatin1(word);
        // Several of these hold letter runs that a crude pattern would catch: "size", "seized" and
        // "citizen" contain "iz", and "humorous" and "vigorous" contain "or".
        const char* british[] = {"a bright colour", "humorous and honorary", "the town centre", "greyness",
                                 "the traveller travelled", "You recognise the size of the prize", "seized",
                                 "a citizen", "analysing", "a pretence", "walk towards it", "a vigorous rigour",
                                 "capsized maize", "a wizened face", "forgotten"};
        // The null string in the second column means that no word is to be reported.
        for (const char* text : british) QTest::newRow(text) << QString::fromLatin1(text) << QString();
    }
    void spelling_checkerKnowsBothSpellings() {
        QFETCH(QString, text);
        QFETCH(QString, american);
        const auto found = quenlith::test::americanSpelling(text);
        // Both sides are lowered, so the case in which the checker returns a word does not matter.
        // No finding becomes a null string, which equals the expected one of the British rows.
        QCOMPARE(found ? found->word.toLower() : QString(), american.toLower());
    }

    // Sentences and interpretations are spelt one way, the British way; a failure names
    // every degree and word.
    void content_spellingIsBritish() {
        // Faults are gathered first because QVERIFY2 leaves the test at its first failure, which
        // would hide the later ones.
        QStringList faults;
        for (int n = 1; n <= SymbolCatalogue::Count; ++n) {
            const SymbolEntry entry = SymbolCatalogue::entry(n);
            const QString where = QStringLiteral("%1 (%2 %3)").arg(n).arg(entry.sign).arg(SymbolCatalogue::degreeOf(n));
            const std::pair<const char*, QString> texts[] = {{"sentence", entry.symbol},
                                                             {"interpretation", entry.interpretation}};
            for (const auto& [part, text] : texts) {
                if (const auto found = quenlith::test::americanSpelling(text))
                    faults << QStringLiteral("%1 %2: \"%3\" (British: %4)")
                                  .arg(where, QLatin1String(part), found->word, found->british);
            }
        }
        // The list has to be printed before the check below, which returns on failure. The "%s"
        // format keeps a percent sign in a text from being read as a placeholder.
        for (const QString& fault : faults) qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 texts spelt the American way (listed above)").arg(faults.size())));
    }

    void reading_edgesOfTheRange_data() {
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("r2");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("heading");
        QTest::newRow("zero") << 0.0 << 0.0 << 1 << 1 << QString::fromUtf8("1º Aries");
        QTest::newRow("largest below one") << kBelowOne << kBelowOne << 360 << 8 << QString::fromUtf8("30º Pisces");
        // Number n covers the values from (n - 1) / 360 up to n / 360. Aiming at the middle keeps
        // rounding away from the edges: 134.5 falls in the 135th step, and 2.5 of 8 in the third
        // picture.
        QTest::newRow("Leo 15") << 134.5 / 360 << 2.5 / 8 << 135 << 3 << QString::fromUtf8("15º Leo");
        QTest::newRow("Leo 5, no leading zero") << 124.5 / 360 << 0.999 << 125 << 8 << QString::fromUtf8("5º Leo");
        // This row and the next straddle a sign boundary, one step apart. Their 0.5 is an exact
        // picture edge: 0.5 * 8 = 4, which belongs to picture 5, not 4.
        QTest::newRow("Aries 30") << 29.5 / 360 << 0.5 << 30 << 5 << QString::fromUtf8("30º Aries");
        QTest::newRow("Taurus 1") << 30.5 / 360 << 0.5 << 31 << 5 << QString::fromUtf8("1º Taurus");
    }
    void reading_edgesOfTheRange() {
        QFETCH(double, r1);
        QFETCH(double, r2);
        QFETCH(int, symbol);
        QFETCH(int, picture);
        QFETCH(QString, heading);
        const Reading reading = composeReading(r1, r2);
        QCOMPARE(reading.symbolNumber, symbol);
        QCOMPARE(reading.pictureNumber, picture);
        QCOMPARE(reading.heading(), heading);
        QCOMPARE(reading.numberText(), QString::number(symbol));
        QCOMPARE(reading.symbol, SymbolCatalogue::entry(symbol).symbol);
        QCOMPARE(reading.interpretation, SymbolCatalogue::entry(symbol).interpretation);
        // The mark before the space must be U+00BA, the ordinal indicator, and not the look-alike
        // degree sign U+00B0. Giving the code as a number holds even if the literals above were
        // retyped with the wrong one.
        QCOMPARE(reading.heading().at(reading.heading().indexOf(u' ') - 1), QChar(0x00BA));
    }

    void reading_withoutInterpretationIsStillWhole() {
        // 56.5 steps in lands on 57, one of the numbers listed without an interpretation. The
        // reading must still carry its heading and symbol, with the interpretation left empty.
        const Reading reading = composeReading(56.5 / 360, 0.0);
        QCOMPARE(reading.symbolNumber, 57);
        QCOMPARE(reading.heading(), QString::fromUtf8("27º Taurus"));
        QVERIFY(!reading.symbol.isEmpty());
        QVERIFY(reading.interpretation.isEmpty());
    }

    void draw_takesTwoValuesPerReadingSymbolFirst() {
        UniformRandom generator;
        generator.seed(20261215);
        QList<double> values;
        for (int i = 0; i < 4; ++i) values << generator.next();

        // Seeding again with the same value restarts the same sequence, so the readings below draw
        // exactly the four values noted above.
        generator.seed(20261215);
        // Capturing by reference makes both readings advance the one generator; the second
        // continues where the first stopped.
        auto next = [&] { return generator.next(); };
        const Reading first = drawReading(next);
        const Reading second = drawReading(next);
        QCOMPARE(first.symbolNumber, symbolNumberFor(values[0]));
        QCOMPARE(first.pictureNumber, pictureNumberFor(values[1]));
        // Values 2 and 3 show that the first reading took exactly two: one draw more or fewer
        // would shift this pair.
        QCOMPARE(second.symbolNumber, symbolNumberFor(values[2]));
        QCOMPARE(second.pictureNumber, pictureNumberFor(values[3]));
    }

    void random_staysInRangeAndDiffersBetweenSeeds() {
        UniformRandom a;
        UniformRandom b;
        a.seed(1);
        b.seed(2);
        bool differ = false;
        for (int i = 0; i < 10000; ++i) {
            const double x = a.next();
            QVERIFY(x >= 0.0 && x < 1.0);
            // Once a difference is found, the short circuit stops drawing from b. That is enough,
            // as a single differing pair settles the question, while a is still range-checked to
            // the end.
            differ = differ || x != b.next();
        }
        QVERIFY(differ);
    }
};

QUENLITH_TEST_MAIN(OracleTest)
#include "test_oracle.moc"
