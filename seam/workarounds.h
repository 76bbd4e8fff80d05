#pragma once
// Whether the program's workarounds are built in, in two groups that can be switched off
// apart, to compare with what a newer Qt makes of it alone. Every workaround is listed, with
// the versions it was seen on and the test that fails without it, in docs/workarounds.md.
//   QUENLITH_QT_WORKAROUNDS            Qt's own behaviour at start and end (app/): the compile
//                                      definition, 1 unless the build says 0
//   QUENLITH_SCREENREADER_WORKAROUNDS  Qt's and screen readers' accessibility behaviour
//                                      (ui/accessibility): the CMake option of that name
#ifndef QUENLITH_QT_WORKAROUNDS
#define QUENLITH_QT_WORKAROUNDS 1
#endif
#ifndef QUENLITH_SCREENREADER_WORKAROUNDS
#define QUENLITH_SCREENREADER_WORKAROUNDS 1
#endif

namespace quenlith {

inline constexpr bool kQtWorkarounds = QUENLITH_QT_WORKAROUNDS;
inline constexpr bool kScreenReaderWorkarounds = QUENLITH_SCREENREADER_WORKAROUNDS;

}  // namespace quenlith
