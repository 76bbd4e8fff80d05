#pragma once
// Whether the workarounds of Qt's and screen readers' behaviour are built in: the CMake option
// QUENLITH_SCREENREADER_WORKAROUNDS, on by default. Built without them, the program is what
// Qt alone makes of it, to compare with a newer Qt; every workaround is listed, with the
// versions it was seen on and the test that fails without it, in docs/workarounds.md.
#ifndef QUENLITH_SCREENREADER_WORKAROUNDS
#define QUENLITH_SCREENREADER_WORKAROUNDS 1
#endif

namespace quenlith::ui {

inline constexpr bool kScreenReaderWorkarounds = QUENLITH_SCREENREADER_WORKAROUNDS;

}  // namespace quenlith::ui
