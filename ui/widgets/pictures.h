#pragma once
// The program's pictures, drawn sharp for the screen's pixel ratio, and as much larger as the
// desktop's text is (textScale).
#include <QIcon>
#include <QPixmap>

namespace quenlith::ui {

inline constexpr QSize InvitationSize{124, 107};
inline constexpr QSize SabianPictureSize{125, 150};

QPixmap invitationPicture(qreal devicePixelRatio);
// IMGSabian: the eight reading pictures, numbered from 1 in their fixed order.
QPixmap IMGSabian(int number, qreal devicePixelRatio);
// What reading picture `number` shows, in a few words, for those who cannot see it.
QString readingPictureDescription(int number);
// The program icon in the sizes a window shows: title bar, task bar and task switcher. The
// desktop's launchers take the larger drawings from the icon theme, where they are installed.
inline constexpr int ProgramIconSizes[] = {16, 24, 32, 48, 64};
QIcon programIcon();
// The program icon as a window shows it among its controls: 32 pixels, more with larger text.
QPixmap iconPicture(qreal devicePixelRatio);

}  // namespace quenlith::ui
