#include "ui/windows/frmnagscreen2.h"

#include "links/links.h"
#include "seam/outside.h"
#include "ui/accessibility/accessiblewindows.h"
#include "ui/windows/banners.h"
#include "ui/widgets/boundedtextedit.h"
#include "ui/windows/closingtexts.h"
#include "ui/windows/hooks.h"
#include "ui/windows/loadedwindows.h"
#include "ui/widgets/centring.h"
#include "ui/widgets/look.h"
#include "ui/widgets/pictures.h"
#include "ui/accessibility/showingorder.h"
#include "ui/windows/programwindow.h"
#include "ui/widgets/pushcheckbox.h"
#include "ui/windows/tellafriend.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace quenlith::ui {

using links::LinkTarget;
namespace taf = modTellAFriend;

namespace {

const QColor kNavy{0, 0, 128};
const QColor kButtonBlue{0, 0, 192};
const QColor kYellow{255, 255, 0};

// A captioned frame: white Verdana caption on navy, its controls placed from its top-left corner.
QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFont(verdana(9.75, Bold));
    frame->setGeometry(geometry);
    paint(frame, colour::White, kNavy);
    return frame;
}

// Text boxes keep the desktop's black on white inside the navy frame.
void plainBoxColours(QWidget* box) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour::White);
    palette.setColor(QPalette::Text, colour::Black);
    box->setPalette(palette);
    box->setFont(msSansSerif(8.25));
}

QLineEdit* makeLineBox(QWidget* frame, const char* name, QRect geometry, qsizetype maxLength) {
    auto* box = new QLineEdit(frame);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setMaxLength(int(maxLength));
    // A paste cut at the limit may end in the first half of a two-part character; the
    // cursor, just after the paste, never stands between two halves otherwise.
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        const int cut = box->cursorPosition();
        const int whole = int(wholeCharactersEnd(text, cut));
        if (whole == cut) return;
        box->setText(QString(text).remove(whole, 1));
        box->setCursorPosition(whole);
    });
    plainBoxColours(box);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // In a plain window this only makes Enter press the button that has the focus.
    button->setAutoDefault(true);
    return button;
}

// The multi-line box hands out its line breaks as CR LF, the way the form sends them.
QString textOf(const QWidget* box) {
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    QString text = static_cast<const QPlainTextEdit*>(box)->document()->toRawText();
    return text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

void setTextOf(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else
        static_cast<QPlainTextEdit*>(box)->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The screen stays on top of all windows, so its boxes belong to it, active or not.
void showError(QWidget* screen, const QString& text) {
    outside().showMessage(
        {QStringLiteral("Quenlith"), text, MessageRequest::Icon::Error, MessageRequest::Buttons::Ok, screen});
}

// Focus that moves between the program's windows leaves each box as it is.
bool movesWithinTheWindow(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

}  // namespace

frmNagScreen2::frmNagScreen2() : QWidget(nullptr, ProgramWindowFlags | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmNagScreen2"));
    registerLoaded(this);
    presentAsDialog(this);
    announceShowingWhenShown(this);
    setWindowTitle(programTitle());
    setWindowIcon(programIcon());
    setFont(msSansSerif(8.25));
    paint(this, colour::Black, colour::White);
    setFixedSize(px(11115), px(4725));

    // Created back to front: later siblings lie on top.
    buildSuitePanel();
    buildReferForm();
    cmdClose_ = makeButton(this, "cmdClose", QStringLiteral("E&xit"), twipsRect(6000, 2760, 1245, 375));
    connect(cmdClose_, &QPushButton::clicked, this, &frmNagScreen2::cmdClose_Click);

    Check1_ = new PushCheckBox(QStringLiteral("Click Here To Visit ") + links::HomeSiteHost() + QStringLiteral(" Now"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Check1_->setFont(verdana(14.25));
    Check1_->setGeometry(twipsRect(30, 2040, 7185, 555));
    Check1_->setCursor(Qt::PointingHandCursor);
    fixButtonText(Check1_, kButtonBlue);
    connect(Check1_, &QPushButton::clicked, this, &frmNagScreen2::Check1_Click);

    // The support message is chosen once, here, and stays for the whole run. The shared
    // generator is seeded again from the time of day first, as the program always has done.
    outside().seedRandom();
    const int n = std::clamp(static_cast<int>(std::floor(outside().nextRandom() * SupportMessageCount)), 0,
                             SupportMessageCount - 1);
    QLabel* message = makeLabel(this, "Label2", supportMessage(n), twipsRect(120, 840, 6975, 1095),
                                verdana(9.75, Bold), colour::Black);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Picture1"));
    icon->setAccessibleName(QStringLiteral("Quenlith"));
    icon->setGeometry(twipsRect(360, 120, 540, 540));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setPixmap(iconPicture(devicePixelRatioF()));

    makeLabel(this, "Label1", programTitle(), twipsRect(1080, 240, 0, 0), msSansSerif(18),
              colour::Black);

    orderTabs();
    cmdClose_->setFocus();
    centreOnScreen(this);
}

frmNagScreen2::~frmNagScreen2() = default;

void frmNagScreen2::buildReferForm() {
    QGroupBox* frame = makeFrame(this, "Frame2", QStringLiteral("Refer A Friend"), twipsRect(120, 3240, 7065, 1455));
    // Below the frame's visible part: only the Tab key reaches it.
    txtMessage_ = new BoundedTextEdit(taf::MessageMaxLength, frame);
    txtMessage_->setObjectName(QStringLiteral("txtMessage"));
    txtMessage_->setGeometry(twipsRect(4800, 3600, 1815, 495));
    txtMessage_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMessage_->setTabChangesFocus(true);
    plainBoxColours(txtMessage_);
    setTextOf(txtMessage_, taf::MessagePlaceholder + QStringLiteral("\r\n"));

    cmdSubmit_ = makeButton(frame, "cmdSubmit", QStringLiteral("Refer A Friend &Now"), twipsRect(1920, 1080, 3375, 285));
    cmdSubmit_->setFont(verdana(8.25, Bold));
    connect(cmdSubmit_, &QPushButton::clicked, this, &frmNagScreen2::cmdSubmit_Click);

    txtFriendEmail_ = makeLineBox(frame, "txtFriendEmail", twipsRect(3600, 720, 3375, 285), taf::EmailMaxLength);
    txtFriendName_ = makeLineBox(frame, "txtFriendName", twipsRect(85, 720, 3375, 285), taf::NameMaxLength);
    txtEmail_ = makeLineBox(frame, "txtEmail", twipsRect(3600, 360, 3375, 285), taf::EmailMaxLength);
    txtName_ = makeLineBox(frame, "txtName", twipsRect(85, 360, 3375, 285), taf::NameMaxLength);

    placeholders_ = {{txtName_, taf::NamePlaceholder},
                     {txtEmail_, taf::EmailPlaceholder},
                     {txtFriendName_, taf::FriendNamePlaceholder},
                     {txtFriendEmail_, taf::FriendEmailPlaceholder},
                     {txtMessage_, taf::MessagePlaceholder}};
    for (auto [box, placeholder] : placeholders_.asKeyValueRange()) {
        box->setAccessibleName(placeholder);
        if (box != txtMessage_) setTextOf(box, placeholder);
        box->installEventFilter(this);
    }
}

void frmNagScreen2::buildSuitePanel() {
    QGroupBox* frame = makeFrame(this, "Frame6", QStringLiteral("Download Orvanesoft"), twipsRect(7320, 120, 3735, 4575));
    lblGoToHome_ = makeLinkLabel(frame, "lblGoToHome", QStringLiteral("Click Here To Visit Orvanesoft"),
                                 twipsRect(75, 4250, 3585, 210), Qt::AlignLeft | Qt::AlignTop, LinkTarget::SuitePage);
    lblGoToHome_->setFont(verdana(9, Bold | Underlined));
    lblGoToHome_->setWordWrap(false);
    lblGoToHome_->adjustSize();
    paint(lblGoToHome_, kYellow);
    QLabel* suite = makeLabel(frame, "Label3", suiteParagraph(), twipsRect(120, 360, 3495, 3855), verdana(9),
                              colour::White);
    suite->setWordWrap(true);
    suite->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void frmNagScreen2::orderTabs() {
    // The suite link comes last, after the form.
    const QList<QWidget*> order{cmdClose_,       Check1_,        txtName_,    cmdSubmit_,  txtEmail_,
                                txtFriendEmail_, txtFriendName_, txtMessage_, lblGoToHome_};
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void frmNagScreen2::showForLeave() {
    show();
    raise();
    activateWindow();
    cmdClose_->setFocus();
}

void frmNagScreen2::closeEvent(QCloseEvent* event) {
    // Unloading the closing screen is the end of the program, during shutdown too: the
    // nested call is the one that ends the process.
    event->accept();
    call(hooks().unloadAllAndEnd);
}

void frmNagScreen2::cmdClose_Click() {
    if (shuttingDown()) return;
    call(hooks().unloadAllAndEnd);
}

void frmNagScreen2::Check1_Click(bool checked) {
    // Drawn as a button, the check box must pop back up after each press.
    if (!checked) return;
    Check1_->setChecked(false);
    if (shuttingDown()) return;
    links::OpenLink(LinkTarget::HomePage);
}

void frmNagScreen2::cmdSubmit_Click() {
    if (shuttingDown()) return;
    if (emptyingDue_) emptyDueBox();  // a press through assistive technology leaves the focus where it is
    const taf::Referral referral = taf::trimmed(
        {textOf(txtName_), textOf(txtEmail_), textOf(txtMessage_), textOf(txtFriendName_), textOf(txtFriendEmail_)});
    const QString problem = taf::firstProblem(referral);
    if (!problem.isEmpty()) {
        showError(this, problem);
        return;
    }
    links::OpenAddress(taf::submissionAddress(referral));
}

void frmNagScreen2::emailBox_KeyPress(QWidget* box) {
    showError(this, QStringLiteral("Email Address Cannot Contain Space"));
    box->setFocus();
}

void frmNagScreen2::box_GotFocus(QWidget* box) {
    if (taf::trimSpaces(textOf(box)) != placeholders_.value(box)) return;
    // Emptied once the focus has been told: a screen reader that hears of the emptying first
    // moves to the box without a word, so the user would not know which box it is. Whatever
    // the user does in the box meanwhile finds it empty, leaving it included (eventFilter).
    emptyingDue_ = box;
    QTimer::singleShot(0, this, &frmNagScreen2::emptyDueBox);
}

void frmNagScreen2::emptyDueBox() {
    QWidget* box = emptyingDue_;
    emptyingDue_ = nullptr;
    // Only what still is the placeholder goes: text put in meanwhile (a paste) stays.
    if (box && !shuttingDown() && taf::trimSpaces(textOf(box)) == placeholders_.value(box))
        setTextOf(box, QString());
}

void frmNagScreen2::box_LostFocus(QWidget* box) {
    if (taf::trimSpaces(textOf(box)).isEmpty()) setTextOf(box, placeholders_.value(box));
}

bool frmNagScreen2::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QWidget*>(watched);
    if (!box || !placeholders_.contains(box) || shuttingDown()) return QWidget::eventFilter(watched, event);
    // Whatever the user does in a box that is still to be emptied finds it empty.
    const QEvent::Type type = event->type();
    const bool userActs = type == QEvent::KeyPress || type == QEvent::InputMethod ||
                          type == QEvent::MouseButtonPress || type == QEvent::FocusOut;
    if (userActs && emptyingDue_ == box) emptyDueBox();
    switch (type) {
    case QEvent::FocusIn:
        if (movesWithinTheWindow(static_cast<QFocusEvent*>(event))) box_GotFocus(box);
        break;
    case QEvent::FocusOut:
        if (movesWithinTheWindow(static_cast<QFocusEvent*>(event))) box_LostFocus(box);
        break;
    case QEvent::KeyPress:
        // Typed spaces are refused; pasted text is not looked at.
        if ((box == txtEmail_ || box == txtFriendEmail_) && static_cast<QKeyEvent*>(event)->text() == u" ") {
            emailBox_KeyPress(box);
            return true;
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quenlith::ui
