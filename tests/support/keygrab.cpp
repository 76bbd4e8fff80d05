// Holds an XI2 passive grab of one key on one window, as a screen reader that grabs its keys
// does (Orca 48 on X11), until its standard input closes.
// Usage: keygrab WINDOW_ID KEYSYM (both may be hex, 0x...). Prints "grabbed" once it holds it.
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdio>
#include <cstdlib>

namespace {

xcb_keycode_t keycodeOf(xcb_connection_t* x, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(x);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* map = xcb_get_keyboard_mapping_reply(
        x, xcb_get_keyboard_mapping(x, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t found = 0;
    for (int i = 0; i < count * map->keysyms_per_keycode && !found; ++i)
        if (syms[i] == keysym) found = static_cast<xcb_keycode_t>(setup->min_keycode + i / map->keysyms_per_keycode);
    std::free(map);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: keygrab WINDOW_ID KEYSYM\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) return 1;
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const xcb_keycode_t keycode = keycodeOf(x, static_cast<xcb_keysym_t>(std::strtoul(argv[2], nullptr, 0)));
    auto* version = xcb_input_xi_query_version_reply(x, xcb_input_xi_query_version(x, 2, 2), nullptr);
    std::free(version);
    const uint32_t mask = XCB_INPUT_XI_EVENT_MASK_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_KEY_RELEASE;
    const uint32_t modifiers = 0;
    auto* reply = xcb_input_xi_passive_grab_device_reply(
        x, xcb_input_xi_passive_grab_device(x, XCB_CURRENT_TIME, window, XCB_NONE, keycode,
                                            XCB_INPUT_DEVICE_ALL_MASTER, 1, 1, XCB_INPUT_GRAB_TYPE_KEYCODE,
                                            XCB_INPUT_GRAB_MODE_22_ASYNC, XCB_INPUT_GRAB_MODE_22_ASYNC, 0, &mask,
                                            &modifiers),
        nullptr);
    const bool held = keycode != 0 && reply && reply->num_modifiers == 0;
    std::free(reply);
    if (!held) {
        std::fprintf(stderr, "keygrab: could not grab keysym %s on window %s\n", argv[2], argv[1]);
        return 1;
    }
    std::printf("grabbed\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    xcb_disconnect(x);
    return 0;
}
