#pragma once

// The program ends by _Exit, which skips the leak check LeakSanitizer runs at exit; in a
// sanitizer build it runs here instead, while everything the program still holds is reachable.
#if defined(__SANITIZE_ADDRESS__)
#define QUENLITH_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define QUENLITH_LEAK_CHECK 1
#endif
#endif

#ifdef QUENLITH_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

inline void checkForLeaksBeforeEnding() {
#ifdef QUENLITH_LEAK_CHECK
    __lsan_do_leak_check();
#endif
}
