#include "surfaceline.h"

#include "twips.h"

#include <QPainter>

namespace ui {

SurfaceLine::SurfaceLine(Surface* surface, const QString& objectName)
    : SurfaceItem(surface, objectName) {
}

void SurfaceLine::setX1(double x) {
    assign(x1_, x);
}
void SurfaceLine::setY1(double y) {
    assign(y1_, y);
}
void SurfaceLine::setX2(double x) {
    assign(x2_, x);
}
void SurfaceLine::setY2(double y) {
    assign(y2_, y);
}
void SurfaceLine::setBorderWidth(int pixels) {
    assign(borderWidth_, pixels);
}
void SurfaceLine::setBorderColor(const QColor& colour) {
    assign(borderColor_, colour);
}

QRectF SurfaceLine::paintedArea() const {
    const QPointF a(toPixels(x1_), toPixels(y1_));
    const QPointF b(toPixels(x2_), toPixels(y2_));
    const double margin = borderWidth_ / 2.0 + 1.0;
    return QRectF(a, b).normalized().adjusted(-margin, -margin, margin, margin);
}

void SurfaceLine::paint(QPainter& painter) const {
    // A one-pixel rule stays sharp on its pixel row; the wide hands get smooth edges and
    // rounded ends.
    const bool wide = borderWidth_ > 1;
    painter.setRenderHint(QPainter::Antialiasing, wide);
    painter.setPen(
        QPen(borderColor_, borderWidth_, Qt::SolidLine, wide ? Qt::RoundCap : Qt::SquareCap));
    painter.drawLine(QPointF(toPixels(x1_), toPixels(y1_)), QPointF(toPixels(x2_), toPixels(y2_)));
}

} // namespace ui
