// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "surfaceitem.h"

#include <QColor>
#include <QLineF>
#include <QPainterPath>

namespace ui {

// A straight line between two end points given in twips; its width is in pixels.
class SurfaceLine : public SurfaceItem {
    Q_OBJECT
    Q_PROPERTY(double x1 READ x1 WRITE setX1)
    Q_PROPERTY(double y1 READ y1 WRITE setY1)
    Q_PROPERTY(double x2 READ x2 WRITE setX2)
    Q_PROPERTY(double y2 READ y2 WRITE setY2)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)

public:
    SurfaceLine(Surface* surface, const QString& objectName);

    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }
    int borderWidth() const { return borderWidth_; }
    QColor borderColor() const { return borderColor_; }

    void setX1(double x);
    void setY1(double y);
    void setX2(double x);
    void setY2(double y);
    void setBorderWidth(int pixels);
    void setBorderColor(const QColor& colour);

    QRectF paintedArea() const override;
    void paint(QPainter& painter) const override;

private:
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int borderWidth_ = 1;
    QColor borderColor_ = Qt::black;

    // The outline of a wide line, kept from one repaint to the next while the line stays put.
    struct Outline {
        QLineF line;
        int width = 0;
        QPainterPath path;
    };
    mutable Outline outline_;
};

} // namespace ui
