// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "surfaceitem.h"

#include <QColor>

namespace ui {

// An outlined, unfilled circle inscribed in a bounding box given in twips; the outline lies
// inside the box.
class SurfaceCircle : public SurfaceItem {
    Q_OBJECT
    Q_PROPERTY(double left READ left WRITE setLeft)
    Q_PROPERTY(double top READ top WRITE setTop)
    Q_PROPERTY(double width READ width WRITE setWidth)
    Q_PROPERTY(double height READ height WRITE setHeight)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)

public:
    // The surface becomes the parent and stacks the circle above the items it already has. Nothing
    // shows until both width and height are set, because the box starts empty.
    SurfaceCircle(Surface* surface, const QString& objectName);

    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    int borderWidth() const { return borderWidth_; }
    QColor borderColor() const { return borderColor_; }

    // Each of the four box setters takes effect by itself, so a visible circle asks for a repaint
    // after every one that changes a value.
    void setLeft(double left);
    void setTop(double top);
    void setWidth(double width);
    void setHeight(double height);
    // In pixels, unlike the box. A border as wide as the box's shorter side leaves no circle to
    // draw.
    void setBorderWidth(int pixels);
    void setBorderColor(const QColor& colour);

    // Follows from the box alone; the border width does not enlarge it.
    QRectF paintedArea() const override;
    void paint(QPainter& painter) const override;

private:
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int borderWidth_ = 1;
    QColor borderColor_ = Qt::black;
};

} // namespace ui
