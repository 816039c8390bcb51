#include "pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

QPixmap render(const QString& resource, QSize size, qreal devicePixelRatio) {
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace

QPixmap markPicture(Mark mark, qreal devicePixelRatio) {
    const QString resource = mark == Mark::Right ? QStringLiteral(":/pictures/mark-right.svg")
                                                 : QStringLiteral(":/pictures/mark-wrong.svg");
    return render(resource, QSize(32, 27), devicePixelRatio);
}

QIcon applicationIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(render(QStringLiteral(":/pictures/miltoka.svg"), QSize(side, side), 1.0));
    return icon;
}
