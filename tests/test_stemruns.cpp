// The originality check of the symbol sentences: Porter's stemmer, the runs of five stems,
// and the catalogue itself against the committed hashes of the published wordings' runs.
#include "testmain.h"

#include "cataloguecheck.h"
#include "stemmer.h"
#include "stemruns.h"

#include <fstream>
#include <set>

namespace {

std::vector<std::string> words(std::initializer_list<const char*> list) {
    return {list.begin(), list.end()};
}

std::set<std::string> hashesOf(const std::string& sentence) {
    std::set<std::string> hashes;
    for (const std::string& run : stemruns::runs(stemruns::stems(sentence))) hashes.insert(stemruns::runHash(run));
    return hashes;
}

}  // namespace

class StemRunsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Examples from Porter's paper, step by step, and the inflections a retelling uses.
    void porterStem_reducesInflectedFormsToOneStem_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("stem");
        const QList<QPair<const char*, const char*>> cases = {
            {"nursing", "nurs"}, {"nurses", "nurs"}, {"nursed", "nurs"}, {"rows", "row"}, {"row", "row"},
            {"caresses", "caress"}, {"ponies", "poni"}, {"cats", "cat"}, {"feed", "feed"}, {"agreed", "agre"},
            {"plastered", "plaster"}, {"motoring", "motor"}, {"sing", "sing"}, {"conflated", "conflat"},
            {"hopping", "hop"}, {"falling", "fall"}, {"hissing", "hiss"}, {"filing", "file"}, {"happy", "happi"},
            {"sky", "sky"}, {"relational", "relat"}, {"conditional", "condit"}, {"generalizations", "gener"},
            {"oscillators", "oscil"}, {"hopeful", "hope"}, {"goodness", "good"}, {"replacement", "replac"},
            {"adoption", "adopt"}, {"effective", "effect"}, {"probate", "probat"}, {"rate", "rate"},
            {"controlling", "control"}, {"by", "by"}, {"café", "café"}};
        for (const auto& [word, stem] : cases)
            QTest::newRow(word) << QString::fromUtf8(word) << QString::fromUtf8(stem);
    }
    void porterStem_reducesInflectedFormsToOneStem() {
        QFETCH(QString, word);
        QFETCH(QString, stem);
        QCOMPARE(QString::fromStdString(stemruns::porterStem(word.toStdString())), stem);
    }

    void stems_readDeterminersAsOneWordAndSkipPunctuation() {
        QCOMPARE(stemruns::stems("A Chinese woman nurses her baby."), words({"a", "chines", "woman", "nurs", "a", "babi"}));
        QCOMPARE(stemruns::stems("The woman\xE2\x80\x99s hat, blown by THEIR east-wind!"),
                 words({"a", "woman", "hat", "blown", "by", "a", "east", "wind"}));
        QCOMPARE(stemruns::stems("Don't  count 2 rows"), words({"dont", "count", "2", "row"}));
        QCOMPARE(stemruns::stems(" ,; "), words({}));
    }

    void runs_areFiveStemsReadWithoutDeterminersAndWithOne() {
        QCOMPARE(stemruns::runs(words({"w", "x", "y", "z"})), words({}));
        QCOMPARE(stemruns::runs(words({"v", "w", "a", "x", "y", "z"})),
                 words({"v w x y z", "v w a x y", "w a x y z"}));
        QCOMPARE(stemruns::runs(words({"at", "a", "foot", "of", "a", "hill"})), words({}));
        QCOMPARE(stemruns::runHash("v w x y z").size(), std::size_t(16));
        QVERIFY(stemruns::runHash("v w x y z") != stemruns::runHash("v w x y a"));
    }

    // An inflected near copy shares runs with the published line; a real retelling shares none.
    void sharedRuns_catchInflectedCopiesOnly_data() {
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("published");
        QTest::addColumn<bool>("caught");
        QTest::newRow("inflected, article swapped for a possessive")
            << "A Chinese woman nurses her baby." << "A Chinese woman nursing a baby with a message." << true;
        QTest::newRow("plural for singular, article left out") << "Two Dutch girls, talking in rows of clogs."
                                                               << "A Dutch girl talking in a row of clogs." << true;
        QTest::newRow("common phrase only") << "At the foot of the hill a shepherd sleeps."
                                            << "At the foot of a rainbow, a pot of gold." << false;
        QTest::newRow("retold") << "Cradling her son, a Chinese mother hums; a message seems to glow about him."
                                << "A Chinese woman nursing a baby with a message." << false;
    }
    void sharedRuns_catchInflectedCopiesOnly() {
        QFETCH(QString, ours);
        QFETCH(QString, published);
        QFETCH(bool, caught);
        const std::set<std::string> theirs = hashesOf(published.toStdString());
        bool shared = false;
        for (const std::string& hash : hashesOf(ours.toStdString())) shared = shared || theirs.count(hash) > 0;
        QCOMPARE(shared, caught);
    }

    void longestSharedRun_findsTheLongestStretch() {
        QCOMPARE(stemruns::longestSharedRun(words({"x", "a", "b", "y", "a", "b", "c"}), words({"a", "b", "c", "z"})),
                 words({"a", "b", "c"}));
        QCOMPARE(stemruns::longestSharedRun(words({"x"}), words({"y"})), words({}));
    }

    // No symbol sentence of the catalogue shares a run of five stems with a published wording.
    void catalogue_sharesNoRunOfFiveStemsWithAPublishedWording() {
        std::ifstream hashFile(PUBLISHED_STEM_RUNS);
        QVERIFY2(hashFile, PUBLISHED_STEM_RUNS);
        std::set<std::string> published;
        for (std::string line; std::getline(hashFile, line);)
            if (!line.empty() && line[0] != '#') published.insert(line);
        QVERIFY2(!published.empty(), "the list of published runs is empty, so nothing would be checked");

        std::ifstream catalogueFile(CATALOGUE_TSV, std::ios::binary);
        const catgen::CheckedCatalogue catalogue = catgen::checkCatalogue(catalogueFile, CATALOGUE_TSV);
        QCOMPARE(catalogue.rows.size(), std::size_t(360));
        QStringList copies;
        for (std::size_t row = 0; row < catalogue.rows.size(); ++row)
            for (const std::string& run : stemruns::runs(stemruns::stems(catalogue.rows[row].symbol)))
                if (published.count(stemruns::runHash(run)))
                    copies << QStringLiteral("symbol %1 shares the run \"%2\"").arg(row + 1).arg(QString::fromStdString(run));
        QVERIFY2(copies.isEmpty(), qPrintable(copies.join(u'\n')));
    }
};

QUENLITH_TEST_MAIN(StemRunsTest)
#include "test_stemruns.moc"
