#pragma once
#include <QColor>
#include <QDialog>
#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quenlith::oracle {
struct Reading;
}

namespace quenlith::ui {

class ClickableLabel;
class frmMain;

// The reading window: one reading (heading, symbol, number, interpretation, picture),
// Back to ask again and Exit to leave. Created anew for every reading; never reused.
// A dialog to the keyboard: Enter presses the focused button or else Exit, the default
// button, and Esc presses Exit. Keys reach a screen reader before they reach the window.
class frmDisplay : public QDialog {
    Q_OBJECT
public:
    // `mainWindow` is the window that Back returns to.
    explicit frmDisplay(frmMain* mainWindow);
    ~frmDisplay() override;

    // Writes the five controls in order: heading, symbol, interpretation, number, picture.
    void showReading(const oracle::Reading& reading);

    // Back: the main window's picture returns, this window unloads, the main window shows.
    void Back();

    // Esc: Exit, never a mere hiding.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMiddle(QWidget* client);
    void buildBottom(QWidget* client);
    void buildMenus();
    void onInterpretationChanged();
    void markInterpretationFocus(bool focused);

    QPointer<frmMain> mainWindow_;
    QLabel* lblName_ = nullptr;
    QLabel* lblSabianSymbolMeaning_ = nullptr;
    QPlainTextEdit* txtDesc_ = nullptr;
    QLabel* lblNumber_ = nullptr;
    QLabel* picSabian_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    ClickableLabel* Label61_ = nullptr;
    ClickableLabel* lblCobrand_ = nullptr;
    QString shownInterpretation_;
    int restingFrameStyle_ = 0;
    int restingLineWidth_ = 0;
    QColor restingFrameColour_;
    bool goingBack_ = false;  // the unload under way is Back's, not a leave
};

}  // namespace quenlith::ui
