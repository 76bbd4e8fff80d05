#include "ui/pictures.h"

#include <QFile>

namespace quenlith::ui {
namespace {

// Picks the double-size drawing for dense screens and scales it to exactly the device
// pixels needed, so that nothing is blurred or stretched at 1.5x.
QPixmap loadFor(const QString& stem, const QString& suffix, QSize logical, qreal ratio) {
    const QString large = stem + QStringLiteral("@2x") + suffix;
    QPixmap picture(ratio > 1.0 && QFile::exists(large) ? large : stem + suffix);
    const QSize device = (QSizeF(logical) * ratio).toSize();
    if (!picture.isNull() && picture.size() != device)
        picture = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

}  // namespace

QPixmap invitationPicture(qreal devicePixelRatio) {
    return loadFor(QStringLiteral(":/quenlith/invite"), QStringLiteral(".png"), InvitationSize, devicePixelRatio);
}

QPixmap IMGSabian(int number, qreal devicePixelRatio) {
    return loadFor(QStringLiteral(":/quenlith/readings/reading%1").arg(number), QStringLiteral(".jpg"),
                   SabianPictureSize, devicePixelRatio);
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/quenlith/icon/quenlith-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace quenlith::ui
