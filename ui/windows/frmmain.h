#pragma once
#include <QMainWindow>
#include <QPointer>

class QFrame;
class QLabel;

namespace quenlith::ui {

class ClickableLabel;
class frmDisplay;

// The main window: the invitation to think of a problem and click the picture, the
// "Please Wait" panel, the banners and the File, Help and Donate menus.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Brings one of the two bottom banners to the front; start-up calls it once.
    void CoBrand_Randomize();

    // The ready look of the centre panel: picture shown, wait panel hidden. The reading
    // window's Back restores it; the main window never does so by itself.
    void showPicture();

    // The reading window of the last reading, while it exists.
    frmDisplay* readingWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPanels(QWidget* client);
    void buildCentre(QFrame* centre);
    void orderTabs();
    void buildMenus();
    void requestReading();

    ClickableLabel* picFindSabianSymbol_ = nullptr;
    QFrame* picMessage_ = nullptr;
    QLabel* pi_ = nullptr;
    ClickableLabel* lblFullBrand_ = nullptr;
    ClickableLabel* lblCobrand_ = nullptr;
    ClickableLabel* Label61_ = nullptr;
    QPointer<frmDisplay> display_;
    bool waiting_ = false;  // a reading is on its way: further requests are ignored
    bool leaving_ = false;
};

}  // namespace quenlith::ui
