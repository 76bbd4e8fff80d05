#pragma once
// Whether the program's workarounds of Qt's own behaviour are built in: the compile definition
// QUENLITH_QT_WORKAROUNDS, 1 unless the build says 0. Built without them, the program is what
// Qt alone makes of it, to compare with a newer Qt; each one is listed, with the versions it
// was seen on and the test that fails without it, in docs/workarounds.md.
#ifndef QUENLITH_QT_WORKAROUNDS
#define QUENLITH_QT_WORKAROUNDS 1
#endif

namespace quenlith::app {

inline constexpr bool kQtWorkarounds = QUENLITH_QT_WORKAROUNDS;

}  // namespace quenlith::app
