#include "ui/widgets/pictures.h"

#include "ui/widgets/look.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QResource>
#include <QtEndian>

#include <cmath>
#include <iterator>
#include <optional>

namespace quenlith::ui {
namespace {

// Reads a picture whose format is known. Left to guess, Qt would probe the content with each
// of its image plug-ins first, which costs more at start-up than decoding the picture.
QImage decode(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// A picture the build stored as raw pixels (assets/rawpicture.cpp): its width and height,
// then premultiplied RGBA rows. The resource stays in memory, so the image only points at it.
QImage raw(const QString& path) {
    const QResource resource(path);
    const auto* bytes = resource.data();
    if (!bytes || resource.compressionAlgorithm() != QResource::NoCompression || resource.size() < 8) return {};
    const int width = int(qFromLittleEndian<quint32>(bytes));
    const int height = int(qFromLittleEndian<quint32>(bytes + 4));
    if (width <= 0 || height <= 0 || resource.size() != 8 + qint64(width) * height * 4) return {};
    return QImage(bytes + 8, width, height, width * 4, QImage::Format_RGBA8888_Premultiplied);
}

// Picks the double-size drawing for dense screens or larger text and scales it to exactly the
// device pixels needed, so that nothing is blurred or stretched at 1.5x.
template <typename Load>
QPixmap loadFor(const QString& stem, const QString& suffix, Load load, QSize logical, qreal ratio) {
    const qreal enlarged = ratio * textScale();
    const QString large = stem + QStringLiteral("@2x") + suffix;
    QPixmap picture = QPixmap::fromImage(load(enlarged > 1.0 && QFile::exists(large) ? large : stem + suffix));
    const QSize device = (QSizeF(logical) * enlarged).toSize();
    if (!picture.isNull() && picture.size() != device)
        picture = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

}  // namespace

QPixmap invitationPicture(qreal devicePixelRatio) {
    return loadFor(QStringLiteral(":/quenlith/invite"), QStringLiteral(".rgba"), raw, InvitationSize, devicePixelRatio);
}

QPixmap IMGSabian(int number, qreal devicePixelRatio) {
    return loadFor(QStringLiteral(":/quenlith/readings/reading%1").arg(number), QStringLiteral(".jpg"),
                   [](const QString& path) { return decode(path, "jpeg"); }, SabianPictureSize, devicePixelRatio);
}

QString readingPictureDescription(int number) {
    static const char* const descriptions[] = {
        "The sun blazing over dark hills",
        "A crescent moon over still water",
        "A constellation traced among violet stars",
        "A golden zodiac wheel of the twelve signs",
        "An open hand with an eye in its palm",
        "An eye in a golden triangle above the clouds",
        "A tree of life with golden fruit and glowing roots",
        "Waves of the open sea under a full moon",
    };
    if (number < 1 || number > int(std::size(descriptions))) return {};
    return QString::fromLatin1(descriptions[number - 1]);
}

QIcon programIcon() {
    // Made once, on first need: every window carries it. It goes with the application,
    // while its pixmaps can still be freed.
    static std::optional<QIcon> icon;
    if (!icon) {
        icon.emplace();
        for (int size : ProgramIconSizes)
            icon->addPixmap(QPixmap::fromImage(raw(QStringLiteral(":/quenlith/icon/quenlith-%1.rgba").arg(size))));
        qAddPostRoutine([] { icon.reset(); });
    }
    return *icon;
}

QPixmap iconPicture(qreal devicePixelRatio) {
    const int side = int(std::lround(32 * textScale()));
    return programIcon().pixmap(QSize(side, side), devicePixelRatio);
}

}  // namespace quenlith::ui
