#include "ui/windows/frmdisplay.h"

#include "oracle/reading.h"
#include "ui/accessibility/accessibletext.h"
#include "ui/accessibility/accessiblewindows.h"
#include "ui/windows/banners.h"
#include "ui/windows/frmmain.h"
#include "ui/windows/hooks.h"
#include "ui/windows/loadedwindows.h"
#include "ui/widgets/look.h"
#include "ui/accessibility/menukeyboard.h"
#include "ui/widgets/pictures.h"
#include "ui/windows/programwindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quenlith::ui {

using links::LinkTarget;

namespace {

QSize clientSize() { return {px(10200), px(6615)}; }

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(verdana(8.25, Bold));
    button->setGeometry(geometry);
    // Enter presses the button that has the focus.
    button->setAutoDefault(true);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour::Silver);
    palette.setColor(QPalette::ButtonText, colour::Black);
    button->setPalette(palette);
    return button;
}

// What a screen reader says as the window comes up: the heading, the symbol, the
// interpretation and what the picture shows, each a sentence of its own. The number and the
// rest stay in the window's reading order for review.
QString readingAloud(const oracle::Reading& reading) {
    QStringList sentences;
    const QString picture = QStringLiteral("Picture: ") + readingPictureDescription(reading.pictureNumber);
    for (QString part : {reading.heading(), reading.symbol, reading.interpretation, picture}) {
        part = part.trimmed();
        if (part.isEmpty()) continue;
        if (!part.back().isPunct()) part += u'.';
        sentences << part;
    }
    return sentences.join(u' ');
}

// Empties the system clipboard, whichever program filled it. A Wayland compositor may
// ignore a request to unset the selection (Weston does), so there the window offers a
// selection that holds nothing in its place.
void emptyClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    if (QGuiApplication::platformName().startsWith(u"wayland"))
        clipboard->setMimeData(new QMimeData);
    else
        clipboard->clear();
}

}  // namespace

frmDisplay::frmDisplay(frmMain* mainWindow) : QDialog(nullptr, ProgramWindowFlags), mainWindow_(mainWindow) {
    QWidget* client = setUpProgramWindow(this, "frmDisplay", clientSize());
    presentAsDialog(this);

    // Created back to front: later siblings lie on top.
    buildBottom(client);
    buildMiddle(client);
    QFrame* top = makePanel(client, "Frame2", twipsRect(0, 0, 10215, 615));
    Label61_ = makeLinkLabel(top, "Label61", topBannerText(), twipsRect(120, 120, 9960, 585), Qt::AlignCenter,
                             LinkTarget::HomePage);
    buildMenus();

    // Back, Exit and the interpretation first, as ever; then the links.
    setTabOrder(cmdOK_, cmdExit_);
    setTabOrder(cmdExit_, txtDesc_);
    setTabOrder(txtDesc_, Label61_);
    setTabOrder(Label61_, lblCobrand_);

    // Enter presses the focused button, or Exit when none has the focus; Esc presses Exit
    // (reject). Both come from the dialog's own key handling, after the focused control and
    // a screen reader have had the key: no shortcut takes them first.
    cmdExit_->setDefault(true);

    finishProgramWindow(this);
}

frmDisplay::~frmDisplay() = default;

void frmDisplay::buildMiddle(QWidget* client) {
    QFrame* middle = makePanel(client, "Frame1", twipsRect(0, 600, 10215, 5055));

    auto* symbolFrame = new QGroupBox(QStringLiteral("Sabian Symbols"), middle);
    symbolFrame->setObjectName(QStringLiteral("Frame3"));
    symbolFrame->setFont(verdana(8.25, Bold));
    symbolFrame->setGeometry(twipsRect(240, 240, 7095, 1575));
    paint(symbolFrame, colour::White, colour::MenuText);
    lblSabianSymbolMeaning_ = makeLabel(symbolFrame, "lblSabianSymbolMeaning", QString(),
                                        twipsRect(120, 720, 6855, 675), verdana(8.25, Bold), colour::Silver);
    lblSabianSymbolMeaning_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblSabianSymbolMeaning_->setWordWrap(true);
    lblName_ = makeLabel(symbolFrame, "lblName", QString(), twipsRect(3120, 360, 885, 240), verdana(9.75, Bold),
                         colour::Silver);

    QFrame* numberFrame = makePanel(middle, "Frame4", twipsRect(240, 1920, 7095, 2895));
    makeLabel(numberFrame, "Label12", QStringLiteral("Number"), twipsRect(3135, 240, 0, 0),
              verdana(8.25, Bold | Underlined), colour::White);
    lblNumber_ = makeLabel(numberFrame, "lblNumber", QString(), twipsRect(3015, 600, 1005, 195),
                           verdana(8.25, Bold), colour::Silver);
    lblNumber_->setAlignment(Qt::AlignCenter);
    makeLabel(numberFrame, "Label7", QStringLiteral("Interpretation"), twipsRect(2760, 960, 0, 0),
              verdana(8.25, Bold | Underlined), colour::White);
    txtDesc_ = new ReadOnlyTextEdit(numberFrame);
    txtDesc_->setObjectName(QStringLiteral("txtDesc"));
    txtDesc_->setAccessibleName(QStringLiteral("Interpretation"));
    txtDesc_->setFont(verdana(8.25));
    txtDesc_->setGeometry(twipsRect(120, 1200, 6855, 1455));
    txtDesc_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtDesc_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDesc_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // White on black in the text area only; the scroll bar keeps the desktop's colours.
    QPalette textColours = txtDesc_->palette();
    textColours.setColor(QPalette::Base, colour::Black);
    textColours.setColor(QPalette::Text, colour::White);
    txtDesc_->setPalette(textColours);
    // The window has always emptied the clipboard when the pointer crosses or clicks the
    // interpretation, and on every new one: intended behaviour, not a stray side effect.
    txtDesc_->viewport()->setMouseTracking(true);
    txtDesc_->viewport()->installEventFilter(this);
    // A read-only box shows the keyboard only by its caret, while Exit still looks like the
    // default button: the box's frame marks the focus too (see eventFilter).
    txtDesc_->installEventFilter(this);
    txtDesc_->setCursorWidth(2);
    restingFrameStyle_ = txtDesc_->frameStyle();
    restingLineWidth_ = txtDesc_->lineWidth();
    connect(txtDesc_, &QPlainTextEdit::textChanged, this, &frmDisplay::onInterpretationChanged);

    QFrame* pictureFrame = makePanel(middle, "Frame6", twipsRect(7560, 240, 2415, 4575));
    picSabian_ = new QLabel(pictureFrame);
    picSabian_->setObjectName(QStringLiteral("picSabian"));
    picSabian_->setFrameStyle(QFrame::Box | QFrame::Plain);
    picSabian_->setLineWidth(1);
    picSabian_->setGeometry(twipsRect(240, 1200, 1905, 2280));
    picSabian_->setAutoFillBackground(true);
    picSabian_->setBackgroundRole(QPalette::Base);
}

void frmDisplay::buildBottom(QWidget* client) {
    QFrame* bottom = makePanel(client, "Frame5", twipsRect(0, 5640, 10215, 975));
    // Both banners cover the same rectangle; here the co-branding one always lies in front.
    ClickableLabel* fullBrand = makeLinkLabel(bottom, "lblFullBrand", fullyBrandedBannerText(),
                                              twipsRect(120, 240, 6585, 615), Qt::AlignLeft | Qt::AlignTop,
                                              LinkTarget::FullyBrandedPage);
    paint(fullBrand, colour::White, colour::Black);
    lblCobrand_ = makeLinkLabel(bottom, "lblCobrand", coBrandBannerText(), twipsRect(120, 240, 6585, 615),
                                Qt::AlignLeft | Qt::AlignTop, LinkTarget::CoBrandPage);
    paint(lblCobrand_, colour::White, colour::MenuText);
    bringToFront(lblCobrand_, fullBrand);

    cmdOK_ = makeButton(bottom, "cmdOK", QStringLiteral("&Back"), twipsRect(7440, 280, 1260, 465));
    cmdExit_ = makeButton(bottom, "cmdExit", QStringLiteral("&Exit"), twipsRect(8760, 280, 1260, 465));
    connect(cmdOK_, &QPushButton::clicked, this, &frmDisplay::Back);
    connect(cmdExit_, &QPushButton::clicked, this, &QWidget::close);
}

void frmDisplay::buildMenus() {
    QMenuBar* bar = programMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(QStringLiteral("&Back"), this, &frmDisplay::Back)->setObjectName(QStringLiteral("mnuFileBack"));
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close)->setObjectName(QStringLiteral("mnuExit"));
    addHelpAndDonate(bar, {QStringLiteral("&Check for Software Update"), "mnuFileSep1", "mnuFileSep2"});
    giveKeyboardBackAfterMenus(bar);
    nameMenusAfterTheirCaptions(bar);
}

void frmDisplay::showReading(const oracle::Reading& reading) {
    lblName_->setText(reading.heading());
    lblName_->adjustSize();  // grows to the right from its left edge
    lblName_->setAccessibleName(reading.heading());
    lblSabianSymbolMeaning_->setText(reading.symbol);
    lblSabianSymbolMeaning_->setAccessibleName(reading.symbol);
    txtDesc_->setPlainText(reading.interpretation);
    lblNumber_->setText(reading.numberText());
    lblNumber_->setAccessibleName(QStringLiteral("Number ") + reading.numberText());
    picSabian_->setPixmap(IMGSabian(reading.pictureNumber, devicePixelRatioF()));
    picSabian_->setAccessibleName(readingPictureDescription(reading.pictureNumber));
    setAccessibleDescription(readingAloud(reading));
}

void frmDisplay::Back() {
    if (shuttingDown()) return;
    // Everything Back needs is taken before the unload can destroy this window.
    QPointer<frmMain> mainWindow = mainWindow_;
    if (mainWindow) mainWindow->showPicture();
    goingBack_ = true;
    close();
    if (shuttingDown()) return;
    // The end state is fixed: the main window showing, the closing screen out of sight.
    call(hooks().hideClosingScreen);
    if (!mainWindow) return;
    mainWindow->show();
    mainWindow->raise();
    mainWindow->activateWindow();
}

void frmDisplay::reject() { cmdExit_->click(); }

void frmDisplay::onInterpretationChanged() {
    // Qt reports a change even when the same text is written again; only a real change counts.
    const QString text = txtDesc_->toPlainText();
    if (text == shownInterpretation_) return;
    shownInterpretation_ = text;
    emptyClipboard();
}

bool frmDisplay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDesc_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: emptyClipboard(); break;
        default: break;
        }
    }
    if (watched == txtDesc_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        markInterpretationFocus(event->type() == QEvent::FocusIn);
    return QDialog::eventFilter(watched, event);
}

// While the interpretation holds the keyboard its frame is a plain line in the highlight
// colour, exactly as wide as the frame it stands in for, so the text inside never moves.
void frmDisplay::markInterpretationFocus(bool focused) {
    if (focused == (txtDesc_->frameStyle() != restingFrameStyle_)) return;
    const int width = txtDesc_->frameWidth();
    QPalette colours = txtDesc_->palette();
    if (focused) {
        restingFrameColour_ = colours.color(QPalette::WindowText);
        colours.setColor(QPalette::WindowText, colours.color(QPalette::Highlight));
        txtDesc_->setFrameStyle(QFrame::Box | QFrame::Plain);
        txtDesc_->setLineWidth(width);
    } else {
        colours.setColor(QPalette::WindowText, restingFrameColour_);
        txtDesc_->setFrameStyle(restingFrameStyle_);
        txtDesc_->setLineWidth(restingLineWidth_);
    }
    txtDesc_->setPalette(colours);
}

void frmDisplay::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    cmdOK_->setFocus(Qt::ActiveWindowFocusReason);
}

void frmDisplay::closeEvent(QCloseEvent* event) {
    event->accept();
    if (shuttingDown()) return;
    // Back loads the closing screen as a leave would, but never shows it.
    call(goingBack_ ? hooks().loadClosingScreen : hooks().leave);
}

}  // namespace quenlith::ui
