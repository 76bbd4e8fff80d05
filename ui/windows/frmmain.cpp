#include "ui/windows/frmmain.h"

#include "seam/outside.h"
#include "ui/accessibility/accessiblenotice.h"
#include "ui/windows/banners.h"
#include "ui/widgets/circleshape.h"
#include "ui/windows/cobrand.h"
#include "ui/windows/drawreading.h"
#include "ui/windows/frmdisplay.h"
#include "ui/windows/hooks.h"
#include "ui/windows/loadedwindows.h"
#include "ui/widgets/look.h"
#include "ui/accessibility/menukeyboard.h"
#include "ui/windows/pause.h"
#include "ui/widgets/pictures.h"
#include "ui/windows/programwindow.h"
#include "ui/accessibility/showingorder.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace quenlith::ui {

using links::LinkTarget;

namespace {
constexpr int kPauseSeconds = 3;
QSize clientSize() { return {px(6570), px(4635)}; }
}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent, ProgramWindowFlags) {
    buildPanels(setUpProgramWindow(this, "frmMain", clientSize()));
    orderTabs();
    buildMenus();
    finishProgramWindow(this);
}

frmMain::~frmMain() = default;

frmDisplay* frmMain::readingWindow() const { return display_.data(); }

void frmMain::buildPanels(QWidget* client) {
    // Created back to front: later siblings lie on top.
    QFrame* bottom = makePanel(client, "Frame5", twipsRect(20, 3840, 6540, 780));
    // Both banners cover the same rectangle; the fully-branded one starts in front.
    lblCobrand_ = makeLinkLabel(bottom, "lblCobrand", coBrandBannerText(), twipsRect(120, 120, 6225, 615),
                                Qt::AlignCenter, LinkTarget::CoBrandPage);
    paint(lblCobrand_, colour::White, colour::MenuText);
    lblFullBrand_ = makeLinkLabel(bottom, "lblFullBrand", fullyBrandedBannerText(), twipsRect(120, 120, 6225, 615),
                                  Qt::AlignCenter, LinkTarget::FullyBrandedPage);
    paint(lblFullBrand_, colour::White, colour::Black);

    buildCentre(makePanel(client, "Frame1", twipsRect(20, 600, 6540, 3255)));

    QFrame* top = makePanel(client, "Frame2", twipsRect(20, 0, 6540, 615));
    // Wider than its panel, which clips its right edge.
    Label61_ = makeLinkLabel(top, "Label61", topBannerText(), twipsRect(0, 120, 6600, 465), Qt::AlignCenter,
                             LinkTarget::HomePage);
}

void frmMain::buildCentre(QFrame* centre) {
    makeLabel(centre, "lblClickMessage", QStringLiteral("Think Of Your Problem And Click On The Above Image"),
              twipsRect(480, 2820, 5415, 315), verdana(9, Bold), colour::Red)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    makeLabel(centre, "Label5", QStringLiteral("Welcome to the Quenlith !"), twipsRect(1320, 240, 0, 0),
              verdana(8.25, Bold), colour::LightCyan);
    QLabel* intro = makeLabel(centre, "Label1",
                              QStringLiteral("Sabian Symbols are 360 symbolic images and messages corresponding to "
                                             "the 360 degrees of the zodiac. Get your Sabian symbol Reading now!"),
                              twipsRect(120, 480, 6255, 495), verdana(8.25), colour::LightYellow);
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // A screen reader speaks the panel as it comes up, where the keyboard is left alone.
    picMessage_ = new NoticePanel(centre);
    picMessage_->setObjectName(QStringLiteral("picMessage"));
    picMessage_->setFrameStyle(QFrame::Box | QFrame::Plain);
    picMessage_->setGeometry(twipsRect(1778, 1800, 3015, 495));
    paint(picMessage_, colour::Silver, colour::Black);
    picMessage_->setAccessibleName(QStringLiteral("Please Wait"));
    // Never reached by Tab while the picture shows (it is hidden then), but while it waits it
    // is the first stop: a window given back the keyboard then, after About say, rests here
    // and not on a link.
    picMessage_->setFocusPolicy(Qt::TabFocus);
    // Sized to its text only when the panel first shows: its face is used nowhere else, and
    // finding and measuring it costs more than any other label of the window.
    pi_ = makeLabel(picMessage_, "pi", QStringLiteral("Please Wait"),
                    QRect(twipsRect(120, 120, 0, 0).topLeft(), QSize(1, 1)), verdana(12, Bold), colour::Red);
    const char* dots[] = {"shp1", "shp2", "shp3", "shp4"};
    for (int i = 0; i < 4; ++i) {
        auto* dot = new CircleShape(colour::Red, picMessage_);
        dot->setObjectName(QString::fromLatin1(dots[i]));
        dot->setGeometry(twipsRect(1800 + 320 * i, 240, 135, 135));
    }
    picMessage_->hide();

    picFindSabianSymbol_ = new ClickableLabel(ClickableLabel::Kind::Picture, centre);
    picFindSabianSymbol_->setObjectName(QStringLiteral("picFindSabianSymbol"));
    picFindSabianSymbol_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picFindSabianSymbol_->setLineWidth(2);
    picFindSabianSymbol_->setPixmap(invitationPicture(devicePixelRatioF()));
    picFindSabianSymbol_->setGeometry(twipsRect(2400, 1080, 1920, 1665));
    picFindSabianSymbol_->setKeyboardActivation(true);
    picFindSabianSymbol_->setAccessibleName(QStringLiteral("Get your Sabian symbol reading"));
    picFindSabianSymbol_->setAccessibleDescription(QStringLiteral("Think of your problem, then press this picture"));
    connect(picFindSabianSymbol_, &ClickableLabel::clicked, this, &frmMain::requestReading);
}

void frmMain::orderTabs() {
    // The picture has the keyboard when the window opens; Tab goes on to the links.
    picFindSabianSymbol_->setFocus();
    setTabOrder(picFindSabianSymbol_, picMessage_);
    setTabOrder(picMessage_, Label61_);
    setTabOrder(Label61_, lblFullBrand_);
    setTabOrder(lblFullBrand_, lblCobrand_);
    bringToFront(lblFullBrand_, lblCobrand_);
}

void frmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("mnuExit"));
    addHelpAndDonate(bar, {QStringLiteral("Check for Software &Update"), "mnuHelp1", "mnuHelp2"});
    giveKeyboardBackAfterMenus(bar);
    nameMenusAfterTheirCaptions(bar);
}

void frmMain::CoBrand_Randomize() {
    switch (bannerFor(coBrandNumber(outside().nextRandom()))) {
    case BannerChoice::CoBrand: bringToFront(lblCobrand_, lblFullBrand_); break;
    case BannerChoice::FullyBranded: bringToFront(lblFullBrand_, lblCobrand_); break;
    case BannerChoice::Unchanged: break;
    }
}

void frmMain::showPicture() {
    picFindSabianSymbol_->show();
    // The keyboard comes back to the picture, so that the key that asked for this reading
    // asks for the next one.
    picFindSabianSymbol_->setFocus();
    picMessage_->hide();
}

void frmMain::requestReading() {
    // One request, one reading: a second click or key press during the pause does nothing.
    if (waiting_ || leaving_ || shuttingDown()) return;
    waiting_ = true;
    // Hiding the focused picture would hand the keyboard on to the banner link beside it,
    // where the next Space or Enter would open a page. Nothing has it while the wait lasts.
    picFindSabianSymbol_->clearFocus();
    picFindSabianSymbol_->hide();
    pi_->adjustSize();
    picMessage_->show();
    announceShowing(picMessage_);

    // The user may leave while the pause dispatches events, which destroys this window.
    QPointer<frmMain> self(this);
    Pause(kPauseSeconds);
    if (!self || self->leaving_ || shuttingDown()) return;  // the user has left: the reading is dropped
    waiting_ = false;

    // A reading window is never reused: every reading gets a new one.
    display_ = new frmDisplay(this);
    DrawReading(*display_);
    hide();
    call(hooks().hideClosingScreen);
    display_->show();
    display_->raise();
    display_->activateWindow();
}

void frmMain::closeEvent(QCloseEvent* event) {
    leaving_ = true;
    event->accept();
    if (!shuttingDown()) call(hooks().leave);
}

}  // namespace quenlith::ui
