#include "pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

QPixmap render(QSvgRenderer& renderer, QSize size, qreal devicePixelRatio) {
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace

// One figure for both marks: the wrong mark is the right mark with its red and blue exchanged.
QPixmap markPicture(quiz::Mark mark, qreal devicePixelRatio) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/mark.svg"));
    const QPixmap right = render(renderer, QSize(32, 27), devicePixelRatio);
    if (mark == quiz::Mark::Right)
        return right;
    QPixmap wrong = QPixmap::fromImage(right.toImage().rgbSwapped());
    wrong.setDevicePixelRatio(devicePixelRatio);
    return wrong;
}

QIcon applicationIcon() {
    QSvgRenderer renderer(QStringLiteral(":/pictures/miltoka.svg")); // read once for every size
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(render(renderer, QSize(side, side), 1.0));
    return icon;
}
