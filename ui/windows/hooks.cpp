/*
 * Shares one hook set, created on first use.
 */
#include "ui/windows/hooks.h"

namespace quenlith::ui {

WindowHooks& hooks() {
    static WindowHooks instance;
    return instance;
}

void call(const std::function<void()>& hook) {
    // Calling an empty std::function would throw.
    if (hook) hook();
}

}  // namespace quenlith::ui
