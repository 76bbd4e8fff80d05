#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

class QEvent;
class QKeyEvent;

namespace quenlith::ui {

// What the screen reader answers about a key: it keeps it, it leaves it to the program, or
// no answer came (the question timed out or failed).
enum class KeyAnswer { Kept, Left, None };

// The question a key is put to the screen reader with, small enough for a test to answer it.
class KeyQuestions {
public:
    virtual ~KeyQuestions() = default;
    // Whether a screen reader may be listening for keys at all.
    virtual bool listening() const = 0;
    // Asks whether a screen reader keeps `key`. `answered` is called once, later (KeyAnswer::None
    // after a time limit at the latest); or never, if the question object is gone first.
    virtual void ask(const QKeyEvent& key, std::function<void(KeyAnswer)> answered) = 0;
};

// The accessibility registry's question (NotifyListenersSync) over Qt's connection to the
// accessibility bus.
std::unique_ptr<KeyQuestions> registryKeyQuestions();

// Asks the screen reader about every key before the program acts on it, and hands the
// program only the keys the screen reader leaves alone, in the order they were typed.
//
// Workaround of Qt's AT-SPI bridge, seen with Qt 6.4 and Orca 43 (Debian 12); no upstream
// report known; see docs/workarounds.md. The bridge asks too, but gives up after 100 ms and then hands the program
// every key still waiting, the screen reader's own among them. A screen reader is slowest just
// when a window comes up (it is reading the new window), so a key of its own pressed then,
// such as keypad Enter for "where am I", went on to press the new window's focused button.
// Serves the screen readers that claim keys through the registry's key listeners: Orca 43
// (Debian 12), which answers NotifyListenersSync, and Orca 48 where libatspi has no X11 device
// for it (Wayland). Orca 48 on X11 registers no key listener: the registry answers "not kept"
// at once for every key, and its keys are kept back by their grabs instead (ScreenReaderGrabs).
//
// A screen reader that stops answering (a hung one) costs one short wait: once an answer is
// later than kLateMs, the keys held and every key after them go to the program at once, until
// the screen reader answers again (however late: a slow one is not a hung one). Only one
// question is then out at a time.
//
// It works only because Qt's bridge looks at spontaneous key events alone: the keys handed on
// here are posted, so never spontaneous, and the bridge lets them pass without asking again.
class ScreenReaderKeys : public QObject {
public:
    // How long a key waits for the screen reader's answer before it is the program's: long
    // enough for Orca 43 busy reading a window that has just come up, on a loaded 2-core
    // machine (measured: 1 s let keypad Enter through there now and then), short enough that
    // a hung screen reader costs a key no more than about 1.5 s.
    static constexpr int kLateMs = 1500;

    explicit ScreenReaderKeys(std::unique_ptr<KeyQuestions> questions, QObject* parent = nullptr);
    ~ScreenReaderKeys() override;

    // Takes a key that arrived from the window system while a screen reader may be listening,
    // and true; false for every other event, which goes its usual way.
    bool take(QObject* receiver, QEvent* event);

    // Whether the screen reader is taken to have stopped answering.
    bool answersLate() const { return late_; }

private:
    struct HeldKey {
        quint64 serial = 0;
        QPointer<QObject> receiver;
        std::unique_ptr<QKeyEvent> key;
        qint64 typedAt = 0;
        bool answered = false;
        bool forTheProgram = false;
    };

    void ask(const QKeyEvent& key, quint64 serial);
    void answer(quint64 serial, KeyAnswer answer);
    void releaseAnswered();
    void giveUpWaiting();
    void waitForTheFirst();

    QElapsedTimer clock_;
    QTimer lateTimer_;
    std::deque<HeldKey> held_;
    quint64 nextSerial_ = 1;
    quint64 probe_ = 0;  // the one question out while the screen reader is late, or 0
    bool late_ = false;
    std::unique_ptr<KeyQuestions> questions_;  // last: gone first, so no answer comes after
};

}  // namespace quenlith::ui
