#pragma once
#include <QHash>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quenlith::ui {

class ClickableLabel;

// The closing screen, shown when the user leaves: a support message, a button to the home
// site, the suite panel and the refer-a-friend form. It stays above every other window,
// and its Exit button and close box end the program. A plain window, not a dialog: no
// button is pressed by Enter unless it has the focus, and Esc does nothing.
class frmNagScreen2 : public QWidget {
    Q_OBJECT
public:
    // Loading: seeds the generator again and picks the support message for the whole run.
    // The window is not shown yet.
    frmNagScreen2();
    ~frmNagScreen2() override;

    // Shows the window in front with the keyboard on Exit, so Enter or Space ends at once.
    void showForLeave();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildReferForm();
    void buildSuitePanel();
    void orderTabs();

    void Check1_Click(bool checked);
    void cmdClose_Click();
    void cmdSubmit_Click();
    void emailBox_KeyPress(QWidget* box);
    void box_GotFocus(QWidget* box);
    void box_LostFocus(QWidget* box);
    void emptyDueBox();

    QPushButton* Check1_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPushButton* cmdSubmit_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    QLineEdit* txtEmail_ = nullptr;
    QLineEdit* txtFriendName_ = nullptr;
    QLineEdit* txtFriendEmail_ = nullptr;
    QPlainTextEdit* txtMessage_ = nullptr;
    ClickableLabel* lblGoToHome_ = nullptr;
    QHash<QWidget*, QString> placeholders_;
    QPointer<QWidget> emptyingDue_;  // a box that gained the focus holding its placeholder
};

}  // namespace quenlith::ui
