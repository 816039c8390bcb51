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

QPixmap markPicture(Mark mark, qreal devicePixelRatio) {
    const QString resource = mark == Mark::Right ? QStringLiteral(":/pictures/mark-right.svg")
                                                 : QStringLiteral(":/pictures/mark-wrong.svg");
    QSvgRenderer renderer(resource);
    return render(renderer, QSize(32, 27), devicePixelRatio);
}

QIcon applicationIcon() {
    QSvgRenderer renderer(QStringLiteral(":/pictures/miltoka.svg")); // read once for every size
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(render(renderer, QSize(side, side), 1.0));
    return icon;
}
