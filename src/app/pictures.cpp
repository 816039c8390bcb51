// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

#include <QImage>
#include <QResource>

#include <array>
#include <cstring>

namespace {

// The pixel ratios the pictures are drawn for at build time, from their SVG.
constexpr std::array<qreal, 5> drawnRatios = {1, 1.25, 1.5, 2, 3};

// A picture drawn at build time, from its bare pixels: unpremultiplied ARGB, as its PNG would
// decode. Null where the resource does not hold a picture of that size.
QImage drawnImage(const QString& path, QSize pixels) {
    const QByteArray bytes = QResource(path).uncompressedData();
    QImage image(pixels, QImage::Format_ARGB32);
    if (bytes.size() != image.sizeInBytes())
        return QImage();
    std::memcpy(image.bits(), bytes.constData(), size_t(bytes.size()));
    return image;
}

// The picture drawn for the screen's ratio, or made from the next larger one drawn.
QPixmap drawnPicture(const QString& name, QSize size, qreal ratio) {
    qreal drawn = drawnRatios.back();
    for (qreal candidate : drawnRatios)
        if (candidate >= ratio) {
            drawn = candidate;
            break;
        }
    QImage image =
        drawnImage(QStringLiteral(":/pictures/%1@%2x.argb").arg(name).arg(drawn), size * drawn);
    const QSize wanted = size * ratio;
    if (image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
}

} // namespace

// One figure for both marks: the wrong mark is the right mark with its red and blue exchanged.
QPixmap markPicture(quiz::Mark mark, qreal devicePixelRatio) {
    const QPixmap right = drawnPicture(QStringLiteral("mark"), QSize(32, 27), devicePixelRatio);
    if (mark == quiz::Mark::Right)
        return right;
    QPixmap wrong = QPixmap::fromImage(right.toImage().rgbSwapped());
    wrong.setDevicePixelRatio(devicePixelRatio);
    return wrong;
}

QIcon applicationIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(
            drawnImage(QStringLiteral(":/pictures/icon-%1.argb").arg(side), QSize(side, side))));
    return icon;
}
