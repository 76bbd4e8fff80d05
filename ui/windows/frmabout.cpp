#include "ui/windows/frmabout.h"

#include "links/links.h"
#include "ui/windows/banners.h"
#include "ui/windows/loadedwindows.h"
#include "ui/widgets/centring.h"
#include "ui/widgets/look.h"
#include "ui/widgets/pictures.h"
#include "ui/windows/programwindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace quenlith::ui {

using links::LinkTarget;

namespace {

QString description() {
    return QStringLiteral(
               "Sabian Symbols are 360 symbolic images and messages corresponding to the 360 degrees of the zodiac. "
               "This is a self explanatory software that guides you to find solutions to your problems. All rights "
               "to this software are held by ") +
           links::HomeSiteName() + u'.';
}

// The white rule across the window above the button.
class HorizontalLine : public QWidget {
public:
    HorizontalLine(QWidget* parent, int y) : QWidget(parent) {
        setObjectName(QStringLiteral("Line2"));
        setGeometry(0, y, px(6150), 1);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour::White); }
};

ClickableLabel* makeSelfSizingLink(QWidget* parent, const char* name, const QString& text, QPoint topLeft,
                                   LinkTarget target) {
    ClickableLabel* link =
        makeLinkLabel(parent, name, text, QRect(topLeft, QSize(1, 1)), Qt::AlignLeft | Qt::AlignTop, target);
    link->setWordWrap(false);
    link->adjustSize();
    return link;
}

QLabel* makeWrappedLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, const QFont& font) {
    QLabel* label = makeLabel(parent, name, text, geometry, font, colour::Silver);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

frmAbout::frmAbout()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    registerLoaded(this);
    setWindowTitle(programTitle());
    setWindowIcon(programIcon());
    setWindowModality(Qt::ApplicationModal);
    setFont(verdana(8.25));
    paint(this, colour::White, colour::Black);
    setFixedSize(px(6015), px(4095));

    // OK comes first so that it has the focus when the window opens.
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setFont(verdana(8.25, Bold));
    ok->setGeometry(twipsRect(4680, 3615, 1260, 345));
    QPalette silverFace = ok->palette();
    silverFace.setColor(QPalette::Button, colour::Silver);
    silverFace.setColor(QPalette::ButtonText, colour::Black);
    ok->setPalette(silverFace);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);  // Esc closes through reject()

    new HorizontalLine(this, px(3480));
    ClickableLabel* details = makeSelfSizingLink(this, "lblCobrand", QStringLiteral("Click here for more details"),
                                                 twipsRect(3240, 3240, 0, 0).topLeft(), LinkTarget::FullyBrandedPage);
    makeWrappedLabel(this, "Label3",
                     QStringLiteral("Home Business Opportunity. Start your own Internet business and make money "
                                    "online. Get this software fully branded for your website."),
                     twipsRect(360, 2520, 5325, 675), verdana(8.25, Bold));
    ClickableLabel* homePage =
        makeSelfSizingLink(this, "lblHomePage", QStringLiteral("Click here to visit ") + links::HomeSiteBase(),
                           twipsRect(1200, 1920, 0, 0).topLeft(), LinkTarget::HomePage);
    // OK keeps the keyboard when the window opens; Tab goes on to the links, top one first.
    setTabOrder(ok, homePage);
    setTabOrder(homePage, details);
    // The description box runs past the window's right edge; wrapping within the part that
    // shows keeps every word whole.
    const QRect descriptionBox = twipsRect(360, 840, 5715, 975).intersected(rect());
    makeWrappedLabel(this, "Label1", description(), descriptionBox, verdana(8.25));
    makeLabel(this, "Label2", programTitle(), twipsRect(780, 285, 0, 0), verdana(9.75, Bold),
              colour::White);

    // The icon at its natural size in a box with a single-line border, on the desktop's
    // window colour.
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setAccessibleName(QStringLiteral("Quenlith"));
    icon->setFrameStyle(QFrame::Box | QFrame::Plain);
    icon->setLineWidth(1);
    icon->setPixmap(iconPicture(devicePixelRatioF()));
    icon->setGeometry(QRect(QPoint(px(150), px(150)), icon->pixmap().deviceIndependentSize().toSize() + QSize(2, 2)));
    QPalette desktop = icon->palette();
    desktop.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
    desktop.setColor(QPalette::WindowText, colour::Black);
    icon->setPalette(desktop);
    icon->setAutoFillBackground(true);
}

frmAbout::~frmAbout() = default;

void showAboutModal() {
    // Each showing is a new window, so it is centred wherever the last one was left.
    QPointer<frmAbout> about = new frmAbout();
    about->setAttribute(Qt::WA_DeleteOnClose);
    centreOnScreen(about);
    // The window has no owner, so nothing would hand the keyboard back to the one it was
    // opened from; that window gets it back where it left it.
    QPointer<QWidget> opener = QApplication::activeWindow();
    about->exec();  // deletes the window when it closes
    if (opener && opener->isVisible() && !shuttingDown()) opener->activateWindow();
}

}  // namespace quenlith::ui
