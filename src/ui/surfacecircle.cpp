// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "surfacecircle.h"

#include "twips.h"

#include <QPainter>

#include <algorithm>

namespace ui {

// Paints a circle centred in a box kept in twips. The setters go through assign, which ignores an
// equal value and otherwise has the old and new areas repainted; paint converts the box to pixels
// each time it runs.
SurfaceCircle::SurfaceCircle(Surface* surface, const QString& objectName)
    : SurfaceItem(surface, objectName) {
}

void SurfaceCircle::setLeft(double left) {
    assign(left_, left);
}
void SurfaceCircle::setTop(double top) {
    assign(top_, top);
}
void SurfaceCircle::setWidth(double width) {
    assign(width_, width);
}
void SurfaceCircle::setHeight(double height) {
    assign(height_, height);
}
void SurfaceCircle::setBorderWidth(int pixels) {
    assign(borderWidth_, pixels);
}
void SurfaceCircle::setBorderColor(const QColor& colour) {
    assign(borderColor_, colour);
}

QRectF SurfaceCircle::paintedArea() const {
    return pixelRect(left_, top_, width_, height_).adjusted(-1, -1, 1, 1);
}

void SurfaceCircle::paint(QPainter& painter) const {
    const QRectF box = pixelRect(left_, top_, width_, height_);
    // The pen straddles the path, half its width on either side, so one border width comes off the
    // diameter: a 40 by 30 pixel box with a border of 2 gives 28, and the outer edge measures 30.
    const double diameter = std::min(box.width(), box.height()) - borderWidth_;
    if (diameter <= 0)
        return;
    QRectF circle(0, 0, diameter, diameter);
    circle.moveCenter(box.center());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColor_, borderWidth_));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
}

} // namespace ui
