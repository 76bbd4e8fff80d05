#pragma once
#include <QDialog>

namespace quenlith::ui {

// The About window: the program's name and version, what it does, and links to the home
// site and to the fully branded edition. OK is both the default and the cancel button.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout();
    ~frmAbout() override;
};

// Help > About Software: a new About window, centred, modal for the whole program and owned
// by no window. Returns once it has closed; the window is gone by then.
void showAboutModal();

}  // namespace quenlith::ui
