#include "pictures.h"

#include <QImage>

#include <array>

namespace {

// The pixel ratios the pictures are drawn for at build time, from their SVG.
constexpr std::array<qreal, 5> drawnRatios = {1, 1.25, 1.5, 2, 3};

// The picture drawn for the screen's ratio, or made from the next larger one drawn.
QPixmap drawnPicture(const QString& name, QSize size, qreal ratio) {
    qreal drawn = drawnRatios.back();
    for (qreal candidate : drawnRatios)
        if (candidate >= ratio) {
            drawn = candidate;
            break;
        }
    QImage image(QStringLiteral(":/pictures/%1@%2x.png").arg(name).arg(drawn));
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
        icon.addFile(QStringLiteral(":/pictures/icon-%1.png").arg(side), QSize(side, side));
    return icon;
}
