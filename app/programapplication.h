#pragma once
#include <QApplication>

namespace quenlith::ui {
class ScreenReaderGrabs;
class ScreenReaderKeys;
}

namespace quenlith::app {

// The application object: Qt's, except that every key goes by the screen reader first and
// reaches the program only if the screen reader leaves it: not if it grabbed the key on X11
// (ui::ScreenReaderGrabs, Orca 48), nor if it claims it through the accessibility registry
// (ui::ScreenReaderKeys, Orca 43). That must happen before Qt's own accessibility bridge sees
// the key, so here, ahead of every event filter.
class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);
    ~ProgramApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ui::ScreenReaderGrabs* screenReaderGrabs_ = nullptr;  // owned by the application
    ui::ScreenReaderKeys* screenReaderKeys_ = nullptr;  // owned by the application
};

}  // namespace quenlith::app
