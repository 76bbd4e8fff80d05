#pragma once
#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>

class QEvent;
class QKeyEvent;

namespace quenlith::ui {

// Asks the screen reader about every key before the program acts on it, and hands the
// program only the keys the screen reader leaves alone, in the order they were typed.
//
// Qt's own bridge asks too, but gives up after 100 ms and then hands the program every key
// still waiting, the screen reader's own among them. A screen reader is slowest just when a
// window comes up (it is reading the new window), so a key of its own pressed then, such as
// keypad Enter for "where am I", went on to press the new window's focused button. Here each
// key waits for its own answer as long as the accessibility registry itself waits for the
// screen reader.
//
// Serves the screen readers that claim keys through the registry: Orca 43 (Debian 12), and
// Orca 48 where libatspi has no X11 device for it (Wayland). Orca 48 on X11 registers no key
// listener there, so the registry answers "not mine" at once; its keys are kept back by
// their grabs instead (ScreenReaderGrabs).
class ScreenReaderKeys : public QObject {
public:
    explicit ScreenReaderKeys(QObject* parent = nullptr);
    ~ScreenReaderKeys() override;

    // Takes a key that arrived from the window system while a screen reader may be listening,
    // and true; false for every other event, which goes its usual way.
    bool take(QObject* receiver, QEvent* event);

private:
    struct HeldKey {
        quint64 serial = 0;
        QPointer<QObject> receiver;
        std::unique_ptr<QKeyEvent> key;
        bool answered = false;
        bool forTheProgram = false;
    };

    void answer(quint64 serial, bool forTheProgram);
    void releaseAnswered();

    std::deque<HeldKey> held_;
    quint64 nextSerial_ = 0;
};

}  // namespace quenlith::ui
