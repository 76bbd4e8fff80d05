#include "ui/accessibility/screenreaderkeys.h"

#include "ui/accessibility/accessibilitybus.h"
#include "seam/workarounds.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>

namespace quenlith::ui {
namespace {

// The accessibility registry waits up to 3 s for each screen reader; a little longer here,
// so that its answer always comes, however late. Without an answer the key is the program's.
constexpr int kAnswerTimeoutMs = 4000;

// The name the registry knows a key by, for keys whose text says nothing.
QString keyName(const QKeyEvent& key) {
    const bool keypad = key.modifiers() & Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Tab: return QStringLiteral("Tab");
    case Qt::Key_Backtab: return QStringLiteral("Backtab");
    case Qt::Key_Control: return QStringLiteral("Control_L");
    case Qt::Key_Left: return keypad ? QStringLiteral("KP_Left") : QStringLiteral("Left");
    case Qt::Key_Right: return keypad ? QStringLiteral("KP_Right") : QStringLiteral("Right");
    case Qt::Key_Up: return keypad ? QStringLiteral("KP_Up") : QStringLiteral("Up");
    case Qt::Key_Down: return keypad ? QStringLiteral("KP_Down") : QStringLiteral("Down");
    case Qt::Key_Enter:
    case Qt::Key_Return: return QStringLiteral("Return");
    case Qt::Key_Backspace: return QStringLiteral("BackSpace");
    case Qt::Key_Delete: return QStringLiteral("Delete");
    case Qt::Key_PageUp: return keypad ? QStringLiteral("KP_Page_Up") : QStringLiteral("Page_Up");
    case Qt::Key_PageDown: return keypad ? QStringLiteral("KP_Page_Down") : QStringLiteral("Page_Down");
    case Qt::Key_Home: return keypad ? QStringLiteral("KP_Home") : QStringLiteral("Home");
    case Qt::Key_End: return keypad ? QStringLiteral("KP_End") : QStringLiteral("End");
    case Qt::Key_Clear: return keypad ? QStringLiteral("KP_Begin") : key.text();
    case Qt::Key_Escape: return QStringLiteral("Escape");
    case Qt::Key_Space: return QStringLiteral("space");
    case Qt::Key_CapsLock: return QStringLiteral("Caps_Lock");
    case Qt::Key_NumLock: return QStringLiteral("Num_Lock");
    case Qt::Key_Insert: return QStringLiteral("Insert");
    default: return key.text();
    }
}

// The registry's modifier bits: shift 0, caps lock 1, control 2, alt 3, meta 4. A modifier
// key is not its own modifier.
qint32 modifierBits(const QKeyEvent& key) {
    qint32 bits = 0;
    const auto held = [&](Qt::KeyboardModifier modifier, int itsKey) {
        return (key.modifiers() & modifier) && key.key() != itsKey;
    };
    if (held(Qt::ShiftModifier, Qt::Key_Shift)) bits |= 1 << 0;
    constexpr quint32 kX11CapsLock = 0x2;
    if (QGuiApplication::platformName().startsWith(u"xcb") && (key.nativeModifiers() & kX11CapsLock)) bits |= 1 << 1;
    if (held(Qt::ControlModifier, Qt::Key_Control)) bits |= 1 << 2;
    if (held(Qt::AltModifier, Qt::Key_Alt)) bits |= 1 << 3;
    if (held(Qt::MetaModifier, Qt::Key_Meta)) bits |= 1 << 4;
    return bits;
}

// The registry's question: would a listener (the screen reader) have this key?
QDBusMessage keyQuestion(const QKeyEvent& key) {
    QDBusMessage question = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"), QStringLiteral("NotifyListenersSync"));
    const QString name = keyName(key);
    QDBusArgument event;
    event.beginStructure();
    event << quint32(key.type() == QEvent::KeyPress ? 0 : 1) << qint32(key.nativeVirtualKey())
          << qint32(key.nativeScanCode()) << modifierBits(key) << qint32(QDateTime::currentMSecsSinceEpoch())
          << name << !name.isEmpty();
    event.endStructure();
    question << QVariant::fromValue(event);
    return question;
}

std::unique_ptr<QKeyEvent> copyOf(const QKeyEvent& key) {
    return std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                       key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                       key.isAutoRepeat(), key.count());
}

class RegistryKeyQuestions final : public KeyQuestions {
public:
    bool listening() const override { return QAccessible::isActive() && accessibilityBus().isConnected(); }

    void ask(const QKeyEvent& key, std::function<void(KeyAnswer)> answered) override {
        // Owned by the context: gone with this object, and its answer with it.
        auto* watcher = new QDBusPendingCallWatcher(accessibilityBus().asyncCall(keyQuestion(key), kAnswerTimeoutMs),
                                                    &context_);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_,
                         [answered = std::move(answered)](QDBusPendingCallWatcher* call) {
                             const QDBusPendingReply<bool> reply = *call;
                             call->deleteLater();
                             if (reply.isError())
                                 answered(KeyAnswer::None);
                             else
                                 answered(reply.value() ? KeyAnswer::Kept : KeyAnswer::Left);
                         });
    }

private:
    QObject context_;
};

}  // namespace

std::unique_ptr<KeyQuestions> registryKeyQuestions() { return std::make_unique<RegistryKeyQuestions>(); }

ScreenReaderKeys::ScreenReaderKeys(std::unique_ptr<KeyQuestions> questions, QObject* parent)
    : QObject(parent), questions_(std::move(questions)) {
    clock_.start();
    lateTimer_.setSingleShot(true);
    connect(&lateTimer_, &QTimer::timeout, this, &ScreenReaderKeys::giveUpWaiting);
}

ScreenReaderKeys::~ScreenReaderKeys() = default;

bool ScreenReaderKeys::take(QObject* receiver, QEvent* event) {
    if (!kScreenReaderWorkarounds) return false;
    // Keys handed on by this object come back posted, never spontaneous.
    if (!event->spontaneous() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    if (!questions_->listening()) return false;

    const auto& key = static_cast<const QKeyEvent&>(*event);
    const quint64 serial = nextSerial_++;
    if (late_) {
        // Posted, not left to go on: Qt's bridge would hold it up asking again.
        QCoreApplication::postEvent(receiver, copyOf(key).release());
        // One question at a time tells when the screen reader answers again.
        if (probe_ == 0) {
            probe_ = serial;
            ask(key, serial);
        }
        return true;
    }
    held_.push_back({serial, receiver, copyOf(key), clock_.elapsed()});
    ask(key, serial);
    if (held_.size() == 1) waitForTheFirst();
    return true;
}

void ScreenReaderKeys::ask(const QKeyEvent& key, quint64 serial) {
    questions_->ask(key, [this, serial](KeyAnswer answer) { this->answer(serial, answer); });
}

void ScreenReaderKeys::answer(quint64 serial, KeyAnswer answer) {
    if (serial == probe_) probe_ = 0;
    // Any answer at all, however late, is the screen reader's own: it is there again.
    if (answer != KeyAnswer::None) late_ = false;
    const bool kept = answer == KeyAnswer::Kept;
    // A key already given to the program when its answer was late is no longer held.
    for (HeldKey& held : held_) {
        if (held.serial != serial) continue;
        held.answered = true;
        held.forTheProgram = !kept;
        break;
    }
    releaseAnswered();
}

void ScreenReaderKeys::releaseAnswered() {
    // Keys reach the program in the order they were typed: a late answer holds back the rest.
    bool released = false;
    while (!held_.empty() && held_.front().answered) {
        HeldKey held = std::move(held_.front());
        held_.pop_front();
        if (held.forTheProgram && held.receiver) QCoreApplication::postEvent(held.receiver, held.key.release());
        released = true;
    }
    if (released) waitForTheFirst();
}

void ScreenReaderKeys::waitForTheFirst() {
    if (held_.empty()) {
        lateTimer_.stop();
        return;
    }
    const qint64 waited = clock_.elapsed() - held_.front().typedAt;
    lateTimer_.start(int(std::max<qint64>(0, kLateMs - waited)));
}

void ScreenReaderKeys::giveUpWaiting() {
    // The screen reader is late: every key held is the program's, in the order typed, as is
    // every key after them until the screen reader answers again.
    late_ = true;
    while (!held_.empty()) {
        HeldKey held = std::move(held_.front());
        held_.pop_front();
        if (held.answered && !held.forTheProgram) continue;
        if (held.receiver) QCoreApplication::postEvent(held.receiver, held.key.release());
    }
}

}  // namespace quenlith::ui
