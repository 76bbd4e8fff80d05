#include "ui/accessibility/screenreadergrabs.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#ifdef QUENLITH_SCREEN_READER_GRABS
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <memory>
#endif

namespace quenlith::ui {
#ifdef QUENLITH_SCREEN_READER_GRABS
namespace {

// The core modifier bits of a key's state (shift, lock, control, mod1 to mod5); the rest are
// pointer buttons, which a key grab does not name.
constexpr quint32 kModifierBits = 0xff;

// Whether another client holds an XI2 passive grab of KEYCODE with exactly MODIFIERS on WINDOW:
// a grab of our own of the same key there is refused then. Ours is let go in the same breath
// (a passive ungrab takes only the asking client's grabs), so no key ever activates it.
bool grabbedByAnother(xcb_connection_t* x, xcb_window_t window, quint32 keycode, quint32 modifiers) {
    const uint32_t mask = XCB_INPUT_XI_EVENT_MASK_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_KEY_RELEASE;
    const auto cookie = xcb_input_xi_passive_grab_device(
        x, XCB_CURRENT_TIME, window, XCB_NONE, keycode, XCB_INPUT_DEVICE_ALL_MASTER, 1, 1, XCB_INPUT_GRAB_TYPE_KEYCODE,
        XCB_INPUT_GRAB_MODE_22_ASYNC, XCB_INPUT_GRAB_MODE_22_ASYNC, 0, &mask, &modifiers);
    xcb_input_xi_passive_ungrab_device(x, window, keycode, XCB_INPUT_DEVICE_ALL_MASTER, 1, XCB_INPUT_GRAB_TYPE_KEYCODE,
                                       &modifiers);
    xcb_generic_error_t* error = nullptr;
    const std::unique_ptr<xcb_input_xi_passive_grab_device_reply_t, decltype(&std::free)> reply(
        xcb_input_xi_passive_grab_device_reply(x, cookie, &error), &std::free);
    std::free(error);
    if (!reply) return false;
    // The reply lists the modifier combinations that could not be grabbed.
    const xcb_input_grab_modifier_info_t* failed = xcb_input_xi_passive_grab_device_modifiers(reply.get());
    for (int i = 0; i < xcb_input_xi_passive_grab_device_modifiers_length(reply.get()); ++i)
        if (failed[i].modifiers == modifiers && failed[i].status != XCB_GRAB_STATUS_SUCCESS) return true;
    return false;
}

xcb_connection_t* x11Connection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11) return nullptr;
    xcb_connection_t* x = x11->connection();
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(x, &xcb_input_id);
    return input && input->present ? x : nullptr;
}

bool grabbedOnOurWindows(quint32 keycode, quint32 modifiers) {
    xcb_connection_t* x = x11Connection();
    if (!x) return false;
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && grabbedByAnother(x, xcb_window_t(window->winId()), keycode, modifiers)) return true;
    }
    return false;
}

}  // namespace
#endif

bool ScreenReaderGrabs::take(const QEvent* event) {
#ifdef QUENLITH_SCREEN_READER_GRABS
    if (!event->spontaneous() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const quint32 keycode = key.nativeScanCode();
    if (event->type() == QEvent::KeyRelease) {
        if (key.isAutoRepeat()) return claimedKeycodes_.contains(keycode);
        return claimedKeycodes_.remove(keycode);
    }
    // Only a screen reader grabs keys on another program's windows; without one, no look.
    if (!QAccessible::isActive() || keycode == 0) return false;
    if (!grabbedOnOurWindows(keycode, key.nativeModifiers() & kModifierBits)) return false;
    claimedKeycodes_.insert(keycode);
    return true;
#else
    (void)event;
    return false;
#endif
}

}  // namespace quenlith::ui
