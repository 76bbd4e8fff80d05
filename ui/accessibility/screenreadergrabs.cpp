#include "ui/accessibility/screenreadergrabs.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#ifdef QUENLITH_SCREEN_READER_GRABS
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#endif

namespace quenlith::ui {
namespace {

// The core modifier bits of a key's state (shift, lock, control, mod1 to mod5); the rest are
// pointer buttons, which a key grab does not name.
constexpr quint32 kModifierBits = 0xff;
constexpr int kPollMs = 20;

#ifdef QUENLITH_SCREEN_READER_GRABS
xcb_connection_t* x11Connection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11) return nullptr;
    xcb_connection_t* x = x11->connection();
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(x, &xcb_input_id);
    return input && input->present ? x : nullptr;
}

// Whether another client holds an XI2 passive grab of KEYCODE with exactly MODIFIERS on WINDOW:
// a grab of our own of the same key there is refused then. Ours is let go in the same breath
// (a passive ungrab takes only the asking client's grabs), so no key ever activates it.
bool grabbedByAnother(xcb_window_t id, quint32 keycode, quint32 modifiers) {
    xcb_connection_t* x = x11Connection();
    if (!x || id == XCB_NONE || id == XCB_INPUT_FOCUS_POINTER_ROOT) return false;
    const uint32_t mask = XCB_INPUT_XI_EVENT_MASK_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_KEY_RELEASE;
    const auto cookie = xcb_input_xi_passive_grab_device(
        x, XCB_CURRENT_TIME, id, XCB_NONE, keycode, XCB_INPUT_DEVICE_ALL_MASTER, 1, 1, XCB_INPUT_GRAB_TYPE_KEYCODE,
        XCB_INPUT_GRAB_MODE_22_ASYNC, XCB_INPUT_GRAB_MODE_22_ASYNC, 0, &mask, &modifiers);
    xcb_input_xi_passive_ungrab_device(x, id, keycode, XCB_INPUT_DEVICE_ALL_MASTER, 1, XCB_INPUT_GRAB_TYPE_KEYCODE,
                                       &modifiers);
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_input_xi_passive_grab_device_reply(x, cookie, &error);
    std::free(error);
    if (!reply) return false;
    // The reply lists the modifier combinations that could not be grabbed.
    bool refused = false;
    const xcb_input_grab_modifier_info_t* failed = xcb_input_xi_passive_grab_device_modifiers(reply);
    for (int i = 0; i < xcb_input_xi_passive_grab_device_modifiers_length(reply); ++i)
        refused = refused || (failed[i].modifiers == modifiers && failed[i].status != XCB_GRAB_STATUS_SUCCESS);
    std::free(reply);
    return refused;
}

// The window that has the keyboard as the X server sees it: where the screen reader puts
// its grabs (Qt's focus window may be a menu that took the keyboard by a grab of its own).
xcb_window_t keyboardFocus() {
    xcb_connection_t* x = x11Connection();
    if (!x) return XCB_NONE;
    auto* reply = xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
    const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
    std::free(reply);
    return focus;
}
#else
bool grabbedByAnother(quintptr, quint32, quint32) { return false; }
quintptr keyboardFocus() { return 0; }
#endif

bool grabbedOnOurWindows(quint32 keycode, quint32 modifiers) {
    for (const QWindow* window : QGuiApplication::topLevelWindows())
        if (window->handle() && grabbedByAnother(window->winId(), keycode, modifiers)) return true;
    return false;
}

[[maybe_unused]] std::unique_ptr<QKeyEvent> copyOf(const QKeyEvent& key) {
    return std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                       key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                       key.isAutoRepeat(), key.count());
}

}  // namespace

ScreenReaderGrabs::ScreenReaderGrabs(QObject* parent) : QObject(parent) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &ScreenReaderGrabs::judgeWaiting);
}

ScreenReaderGrabs::~ScreenReaderGrabs() = default;

bool ScreenReaderGrabs::settledOnFocusWindow() const {
    const auto focus = keyboardFocus();
    for (const Key& key : claimed_)
        if (grabbedByAnother(focus, key.code, key.modifiers)) return true;
    return false;
}

bool ScreenReaderGrabs::take(QObject* receiver, QEvent* event) {
#ifdef QUENLITH_SCREEN_READER_GRABS
    // Keys handed on by this object come back posted, never spontaneous.
    if (!event->spontaneous() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!waiting_.empty()) {  // behind a key that waits: in typed order
        waiting_.push_back({receiver, copyOf(key), QDateTime::currentMSecsSinceEpoch()});
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        if (key.isAutoRepeat()) return keptBack_.contains(key.nativeScanCode());
        return keptBack_.remove(key.nativeScanCode());
    }
    // Only a screen reader grabs keys on another program's windows; without one, no look.
    if (!QAccessible::isActive() || key.nativeScanCode() == 0 || !x11Connection()) return false;
    const Key typed{key.nativeScanCode(), key.nativeModifiers() & kModifierBits};
    if (grabbedOnOurWindows(typed.code, typed.modifiers)) {
        claimed_.insert(typed);
        keptBack_.insert(typed.code);
        return true;
    }
    if (claimed_.isEmpty() || settledOnFocusWindow()) return false;
    waiting_.push_back({receiver, copyOf(key), QDateTime::currentMSecsSinceEpoch()});
    poll_.start();
    return true;
#else
    (void)receiver;
    (void)event;
    return false;
#endif
}

void ScreenReaderGrabs::judgeWaiting() {
    const bool settled = settledOnFocusWindow();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!settled && now - waiting_.front().since < kSettleMs) return;
    // The screen reader's grabs never came: it grabs no more (it quit, or it is another one).
    if (!settled) claimed_.clear();
    while (!waiting_.empty()) {
        Waiting waiting = std::move(waiting_.front());
        waiting_.pop_front();
        const QKeyEvent& key = *waiting.key;
        const quint32 code = key.nativeScanCode();
        bool keep = false;
        if (key.type() == QEvent::KeyRelease)
            keep = key.isAutoRepeat() ? keptBack_.contains(code) : keptBack_.remove(code);
        else if (settled && grabbedOnOurWindows(code, key.nativeModifiers() & kModifierBits)) {
            keep = true;
            keptBack_.insert(code);
        }
        if (!keep && waiting.receiver) QCoreApplication::postEvent(waiting.receiver, waiting.key.release());
    }
    poll_.stop();
}

}  // namespace quenlith::ui
