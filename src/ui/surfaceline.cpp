// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "surfaceline.h"

#include "twips.h"

#include <QPainter>
#include <QPainterPathStroker>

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
    const QLineF line(toPixels(x1_), toPixels(y1_), toPixels(x2_), toPixels(y2_));
    if (borderWidth_ <= 1) { // a one-pixel rule stays sharp on its pixel row
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(borderColor_, borderWidth_, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(line);
        return;
    }
    // The wide hands get smooth edges and rounded ends. Filling the outline that the pen's
    // stroke would have gives the same pixels, and the outline is made once per position
    // rather than on every repaint that the hand lies in.
    if (outline_.line != line || outline_.width != borderWidth_) {
        QPainterPath centreLine(line.p1());
        centreLine.lineTo(line.p2());
        const QPen pen(borderColor_, borderWidth_, Qt::SolidLine, Qt::RoundCap);
        outline_ = {line, borderWidth_, QPainterPathStroker(pen).createStroke(centreLine)};
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(outline_.path, borderColor_);
}

} // namespace ui
