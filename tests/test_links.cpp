// Every link target opens its exact address through the desktop's URL handling.
#include "app/qtoutside.h"
#include "expectedsites.h"
#include "links/links.h"
#include "recordingoutside.h"
#include "testmain.h"

#include <QDesktopServices>
#include <QTemporaryFile>
#include <QUrl>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

using namespace quenlith;
using links::LinkTarget;
namespace expected = testing::expected;

namespace {
// A Qt message handler is a plain function pointer and cannot capture anything, so the list it
// fills has to live at file level.
QStringList messagesSeen;
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message) { messagesSeen << message; }
}  // namespace

// Stands in for the browser: receives what QDesktopServices would hand to it.
class BrowserRecorder : public QObject {
    Q_OBJECT
public:
    // Addresses in order of arrival. The list is emptied before each test function and each data
    // row, so a test may compare the whole list.
    QStringList opened;
public Q_SLOTS:
    // FullyEncoded keeps escapes as they were sent; the default form would turn %20 into a space
    // and the exact comparisons would fail. QDesktopServices calls this slot by its name, "open",
    // with the URL as its one argument.
    void open(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }
};

// Most tests go through world_ and end in browser_. The desktopHandOver tests take the http
// handler away to reach the real launch, and one test puts a RecordingOutside in the place of
// world_.
class LinksTest : public QObject {
    Q_OBJECT
    app::QtOutside world_;
    BrowserRecorder browser_;

private Q_SLOTS:
    void init() {
        installOutside(&world_);
        browser_.opened.clear();
        for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("https")})
            QDesktopServices::setUrlHandler(scheme, &browser_, "open");
    }
    // Runs after a failed test too. The handlers point at browser_ and the outside at world_, so
    // both are withdrawn here; unsetting a scheme that a test has already unset does nothing.
    void cleanup() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        installOutside(nullptr);
    }

    void openLink_opensTheExactAddress_data() {
        QTest::addColumn<LinkTarget>("target");
        QTest::addColumn<QString>("address");
        const QString home = expected::homeSiteBase();
        const QString help = expected::helpSiteBase();
        // The help page is expected under the home site's base, while the donate and branding
        // pages are expected under the help site's.
        QTest::newRow("help") << LinkTarget::HelpPage << home + "/quenlith/quenlith-help.html";
        QTest::newRow("home, bare base") << LinkTarget::HomePage << home;
        QTest::newRow("update") << LinkTarget::UpdatePage << home + "/quenlith/download-quenlith.html";
        QTest::newRow("donate") << LinkTarget::DonatePage << help + "/donate.html";
        QTest::newRow("co-brand") << LinkTarget::CoBrandPage << help + "/co-brand.html";
        QTest::newRow("fully branded") << LinkTarget::FullyBrandedPage << help + "/fully-branded.html";
        QTest::newRow("suite, no slash") << LinkTarget::SuitePage << home + "/orvanesoft";
    }
    void openLink_opensTheExactAddress() {
        QFETCH(LinkTarget, target);
        QFETCH(QString, address);
        // Checked before anything is opened, so a failure here means a wrong address and a failure
        // below means a wrong hand-over.
        QCOMPARE(links::linkAddress(target), address);
        links::OpenLink(target);
        // The handler is called directly within the opening call, so no event loop has to run
        // first. Comparing with a list of one also proves that the address arrived just once.
        QCOMPARE(browser_.opened, QStringList{address});
    }

    void openLink_twiceMakesTwoRequests() {
        links::OpenLink(LinkTarget::DonatePage);
        links::OpenLink(LinkTarget::DonatePage);
        QCOMPARE(browser_.opened.size(), 2);
    }

    void openAddress_passesEscapesThroughUnchanged() {
        // Each escape would change the meaning if decoded: %26 would split the first parameter at
        // "&", %23 would start a fragment, and %20 would become a bare space.
        const QString address = expected::homeSiteBase() + QStringLiteral("/x.php?a=b%26c&d=%23e%20f");
        links::OpenAddress(address);
        QCOMPARE(browser_.opened, QStringList{address});
    }

    // When nothing at all could be started, a box says so and holds the address to copy: in
    // its text when short, behind "Show Details..." when it would not fit on the screen.
    // Run out of descriptors, the box says that this was the cause.
    void openAddress_nothingStartedSaysSoWithTheAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("inText");
        QTest::addColumn<int>("why");
        QTest::addColumn<QString>("problem");
        const QString link = links::linkAddress(LinkTarget::HelpPage);
        // The 400 letters make the address too long for the box's text, which is why its rows
        // expect inText to be false.
        const QString referral = expected::homeSiteBase() + "/zenq-refer-a-friend.php?taf1=" + QString(400, u'a');
        const QString noBrowser = QStringLiteral("No web browser could be started to open this page.");
        const QString outOfFiles = QStringLiteral("No web browser could be started to open this page: the program has "
                                                  "as many files open as the system lets it.");
        const int none = int(BrowserStart::NoBrowser);
        const int files = int(BrowserStart::OutOfFiles);
        QTest::newRow("a link") << link << true << none << noBrowser;
        QTest::newRow("a referral") << referral << false << none << noBrowser;
        QTest::newRow("a link, out of descriptors") << link << true << files << outOfFiles;
        QTest::newRow("a referral, out of descriptors") << referral << false << files << outOfFiles;
    }
    void openAddress_nothingStartedSaysSoWithTheAddress() {
        QFETCH(QString, address);
        QFETCH(bool, inText);
        QFETCH(int, why);
        QFETCH(QString, problem);
        testing::RecordingOutside world;
        world.browserStart = BrowserStart(why);
        // The expected text comes from the program's own function, so it proves only that this
        // text is shown; the wording is checked against the literal problem sentence further down.
        const QString text = links::cannotOpenMessage(address, BrowserStart(why)).text;
        world.expectMessage(text, MessageAnswer::Ok);
        links::OpenAddress(address);
        QCOMPARE(world.journal, (QStringList{"open: " + address, "message: " + text}));
        // With no message recorded, value(0) gives a default request, so the checks below fail in
        // the ordinary way instead of reading past the end.
        const MessageRequest box = world.shownMessages.value(0);
        QCOMPARE(box.title, QStringLiteral("Quenlith"));
        QCOMPARE(box.icon, MessageRequest::Icon::Error);
        QCOMPARE(box.buttons, MessageRequest::Buttons::Ok);
        QVERIFY(box.selectableText);
        // The added space requires more text to follow the problem sentence.
        QVERIFY2(box.text.startsWith(problem + u' '), qPrintable(box.text));
        // A short address must be the last line of the text with the details empty; a long one
        // must be in the details and not end the text.
        QCOMPARE(box.text.endsWith(u'\n' + address), inText);
        QCOMPARE(box.details, inText ? QString() : address);
        QVERIFY(world.problems().isEmpty());

        world.browserStart = BrowserStart::Started;  // a browser that starts: nothing more is said
        links::OpenAddress(address);
        QCOMPARE(world.shownMessages.size(), 1);
    }

    // Qt's hand-over reports a launch that did not happen (offscreen has no browser at all),
    // and neither it nor anything it starts writes the address to standard error.
    void desktopHandOver_reportsFailureAndWritesNoAddress() {
        // Only http is unset, so this relies on the home site's base being an http address; an
        // https one would still reach browser_.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        const QString address = expected::homeSiteBase() + QStringLiteral("/private?taf1=Ann");
        QTemporaryFile errors;
        QVERIFY(errors.open());
        // Keeps the real standard error so that it can be put back. Processes started meanwhile
        // inherit the redirected descriptor.
        const int savedErrors = ::dup(STDERR_FILENO);
        ::dup2(errors.handle(), STDERR_FILENO);
        messagesSeen.clear();
        const QtMessageHandler before = qInstallMessageHandler(recordMessage);
        // Asks world_ directly, because the returned BrowserStart is what is compared.
        const BrowserStart opened = world_.openInBrowser(address);
        // Handler and standard error are restored before the first comparison, since a failing
        // QCOMPARE leaves the function at once.
        qInstallMessageHandler(before);
        ::dup2(savedErrors, STDERR_FILENO);
        ::close(savedErrors);
        QCOMPARE(opened, BrowserStart::NoBrowser);
        QVERIFY2(!errors.readAll().contains("private?taf1"), "the address reached standard error");
        QVERIFY2(!messagesSeen.join(u'\n').contains(QStringLiteral("private?taf1")), qPrintable(messagesSeen.join(u'\n')));
    }

    // A launch that fails with too few descriptors left tells that cause: with as many free
    // as a launch needs, or with a few fewer.
    void desktopHandOver_tellsWhenDescriptorsRanOut_data() {
        QTest::addColumn<int>("free");
        QTest::addColumn<int>("expected");
        QTest::newRow("plenty") << 64 << int(BrowserStart::NoBrowser);
        QTest::newRow("as many as a launch needs") << 8 << int(BrowserStart::NoBrowser);
        QTest::newRow("three") << 3 << int(BrowserStart::OutOfFiles);
    }
    void desktopHandOver_tellsWhenDescriptorsRanOut() {
        QFETCH(int, free);
        QFETCH(int, expected);
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        const QString address = expected::homeSiteBase() + QStringLiteral("/quenlith/quenlith-help.html");
        int highest = 0;
        // The entries are links named by descriptor number. QDir::System is needed to list those
        // for pipes, sockets and devices.
        for (const QFileInfo& open : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
            highest = std::max(highest, open.fileName().toInt());
        struct rlimit before {};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &before), 0);
        // Only the soft limit is changed. The hard limit stays as it was, so the soft one can be
        // raised again without privileges.
        struct rlimit tight = before;
        // Every gap below the highest open descriptor filled, then room for `free` more.
        tight.rlim_cur = rlim_t(highest + 1);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        QList<int> fillers;
        // dup takes the lowest free number each time and fails once all numbers below the limit
        // are in use.
        for (int fd; (fd = ::dup(STDIN_FILENO)) >= 0;) fillers << fd;
        // The limit is one above the highest number allowed: with highest 10 and free 3 it becomes
        // 14, leaving 11, 12 and 13.
        tight.rlim_cur = rlim_t(highest + 1 + free);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        const BrowserStart opened = world_.openInBrowser(address);
        // Restored before the result is compared, so a failed row does not leave later tests short
        // of descriptors.
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &before), 0);
        for (int fd : fillers) ::close(fd);
        QCOMPARE(int(opened), expected);
    }

    void siteTexts_nameTheHomeSite() {
        QCOMPARE(links::HomeSiteHost(), expected::homeSiteHost());
        QCOMPARE(links::HomeSiteName(), expected::homeSiteName());
    }
};

QUENLITH_TEST_MAIN(LinksTest)
#include "test_links.moc"
