#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <deque>
#include <memory>

class QEvent;
class QKeyEvent;

namespace quenlith::ui {

// Keeps from the program a key that the screen reader took for itself by a key grab, also
// when the grab had not yet moved to the window the key reached.
//
// Orca 48 (through libatspi 2.50 and later, its X11 device) claims its keys on X11 with XI2
// passive grabs on the window that has the keyboard, and moves them only when its main loop
// handles the next window (de)activation. A key pressed as a new window comes up reaches that
// window ungrabbed, while Orca still sees it on its own and acts on it: keypad Enter ("where
// am I") also pressed the new window's focused button. So each key is looked up among the
// grabs that other clients hold on our windows (a grab of our own is refused where another
// holds one): one found there is the screen reader's. Once the screen reader is known to
// grab, a key that reaches a window its grabs have not reached yet waits, with the keys
// after it, until they have (then it is judged) or for at most kSettleMs (then it is the
// program's, and the screen reader is taken to grab no more).
// Orca 43 and older claim keys through the accessibility registry instead (ScreenReaderKeys).
//
// Switched off with the CMake option QUENLITH_SCREEN_READER_GRABS=OFF.
class ScreenReaderGrabs : public QObject {
public:
    explicit ScreenReaderGrabs(QObject* parent = nullptr);
    ~ScreenReaderGrabs() override;

    // Takes a key from the window system that is the screen reader's, or that waits to be
    // judged, and true; false for every other event, which goes its usual way.
    bool take(QObject* receiver, QEvent* event);

    static constexpr int kSettleMs = 3000;

private:
    struct Key {
        quint32 code = 0;
        quint32 modifiers = 0;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) { return qHashMulti(seed, key.code, key.modifiers); }
    struct Waiting {
        QPointer<QObject> receiver;
        std::unique_ptr<QKeyEvent> key;
        qint64 since = 0;
    };

    bool settledOnFocusWindow() const;
    void judgeWaiting();

    QSet<Key> claimed_;             // keys seen grabbed by the screen reader
    QSet<quint32> keptBack_;        // presses kept from the program, whose releases follow
    std::deque<Waiting> waiting_;   // keys waiting for the grabs to settle, in typed order
    QTimer poll_;
};

}  // namespace quenlith::ui
