// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "surface.h"

#include "surfaceitem.h"
#include "twips.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace ui {

namespace {

int sixteenthsOfDegree(double degrees) {
    return qRound(degrees * 16.0);
}

// The part of an image or pixmap at the given device pixel ratio that covers a logical area.
QRectF deviceArea(const QRect& area, qreal ratio) {
    return {QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio};
}

} // namespace

Surface::Surface(QWidget* parent)
    : QWidget(parent)
    , backColor_(palette().color(QPalette::Button)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Surface::~Surface() {
    // Items are children; delete them while the surface can still take their goodbyes.
    const QList<SurfaceItem*> items = items_;
    items_.clear();
    qDeleteAll(items);
}

void Surface::setBackColor(const QColor& colour) {
    backColor_ = colour;
    faceValid_ = false;
    clearDrawing();
    update();
}

void Surface::prepareLayer() {
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize = (QSizeF(size()) * ratio).toSize();
    if (layer_.size() == deviceSize && layer_.devicePixelRatio() == ratio)
        return;
    onlyPie_.reset(); // a pie scaled to the new size is not the one drawn at it
    QImage resized(deviceSize, QImage::Format_ARGB32_Premultiplied);
    resized.setDevicePixelRatio(ratio);
    resized.fill(Qt::transparent);
    if (!layer_.isNull() && !drawnArea_.isEmpty()) {
        QPainter painter(&resized);
        painter.drawImage(QPointF(0, 0), layer_);
    }
    layer_ = resized;
}

void Surface::clearDrawing() {
    if (drawnArea_.isEmpty())
        return;
    layer_.fill(Qt::transparent);
    onlyPie_.reset();
    faceValid_ = false;
    update(drawnArea_);
    drawnArea_ = QRect();
}

void Surface::replaceWithPie(QPointF centreTwips, double radiusTwips, const QColor& outline,
                             double startDegrees, double endDegrees) {
    const Pie pie{centreTwips, radiusTwips, outline, fillColor_, startDegrees, endDegrees};
    prepareLayer();
    if (onlyPie_ == pie)
        return;
    clearDrawing();
    drawPie(centreTwips, radiusTwips, outline, startDegrees, endDegrees);
    onlyPie_ = pie;
}

void Surface::drawPie(QPointF centreTwips, double radiusTwips, const QColor& outline,
                      double startDegrees, double endDegrees) {
    prepareLayer();
    const double radius = toPixels(radiusTwips);
    const QPointF centre(toPixels(centreTwips.x()), toPixels(centreTwips.y()));
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);

    const int start = sixteenthsOfDegree(startDegrees);
    int span = sixteenthsOfDegree(endDegrees) - start;
    span = ((span % (360 * 16)) + 360 * 16) % (360 * 16);

    QPainter painter(&layer_);
    // The hatch keeps its spacing in logical pixels, as the rest of the drawing does, rather
    // than in device pixels, where a denser screen would draw it as a flat tint.
    painter.setRenderHint(QPainter::NonCosmeticBrushPatterns);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(QBrush(fillColor_, Qt::BDiagPattern));
    painter.drawPie(box, start, span);

    const QRect touched = box.toAlignedRect().adjusted(-1, -1, 1, 1);
    drawnArea_ = drawnArea_.united(touched);
    onlyPie_.reset();
    faceValid_ = false;
    update(touched);
}

QImage Surface::drawing() const {
    if (layer_.isNull()) {
        QImage empty(size(), QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }
    return layer_;
}

// Called from the item's constructor and destructor, where it cannot yet or no longer tell
// its area; a new item paints nothing until a setter gives it a place.
void Surface::addItem(SurfaceItem* item) {
    items_.append(item);
    faceValid_ = false;
}

void Surface::removeItem(SurfaceItem* item) {
    if (item == cacheBoundary_)
        cacheBoundary_ = nullptr;
    faceValid_ = false;
    if (items_.removeOne(item))
        update();
}

void Surface::cacheBelow(const SurfaceItem* item) {
    if (cacheBoundary_ == item)
        return;
    cacheBoundary_ = item; // what is shown stays the same: only the next repaint's source changes
    faceValid_ = false;
}

void Surface::restackAbove(SurfaceItem* item, const SurfaceItem* below) {
    const qsizetype at = items_.indexOf(below);
    if (at < 0 || !items_.removeOne(item))
        return;
    items_.insert(items_.indexOf(below) + 1, item);
    faceValid_ = false;
    if (item->isVisible())
        update(item->paintedArea().toAlignedRect());
}

void Surface::itemChanged(const SurfaceItem* item, const QRectF& pixels) {
    if (faceValid_ && items_.indexOf(item) < items_.indexOf(cacheBoundary_))
        faceValid_ = false;
    update(pixels.toAlignedRect());
}

void Surface::paintBackground(QPainter& painter, const QRect& area) const {
    painter.fillRect(area, backColor_);
    if (!drawnArea_.isEmpty())
        painter.drawImage(area, layer_, deviceArea(area, layer_.devicePixelRatio()));
}

void Surface::paintItems(QPainter& painter, const QRegion& region, qsizetype from,
                         qsizetype to) const {
    for (qsizetype i = from; i < to; ++i) {
        const SurfaceItem* item = items_[i];
        if (!item->isVisible() || !region.intersects(item->paintedArea().toAlignedRect()))
            continue;
        painter.save();
        item->paint(painter);
        painter.restore();
    }
}

const QPixmap& Surface::cachedFace(qsizetype below) {
    const qreal ratio = devicePixelRatioF();
    if (faceValid_ && face_.devicePixelRatio() == ratio &&
        face_.size() == (QSizeF(size()) * ratio).toSize())
        return face_;
    face_ = QPixmap((QSizeF(size()) * ratio).toSize());
    face_.setDevicePixelRatio(ratio);
    QPainter painter(&face_);
    paintBackground(painter, rect());
    paintItems(painter, QRegion(rect()), 0, below);
    faceValid_ = true;
    return face_;
}

// Qt's raster painting hands any blit or fill taller than 96 device rows to its global thread
// pool in slices. For the small areas a step of the hands repaints, waking those threads costs
// more than the copy, so the face is copied in bands short enough to be done at once on this
// thread. The items are painted once over the whole area: stroking the hands again for every
// band would cost more than it saves.
void Surface::paintEvent(QPaintEvent* event) {
    prepareLayer();
    QPainter painter(this);
    const qsizetype cached = std::max<qsizetype>(items_.indexOf(cacheBoundary_), 0);
    const QPixmap* face = cached > 0 ? &cachedFace(cached) : nullptr;
    const int bandHeight = std::max(1, int(64 / devicePixelRatioF()));
    for (const QRect& area : event->region()) {
        for (int top = area.top(); top <= area.bottom(); top += bandHeight) {
            const QRect band(area.left(), top, area.width(),
                             std::min(bandHeight, area.bottom() + 1 - top));
            if (face)
                painter.drawPixmap(QPointF(band.topLeft()), *face,
                                   deviceArea(band, face->devicePixelRatio()));
            else
                paintBackground(painter, band);
        }
    }
    paintItems(painter, event->region(), cached, items_.size());
}

} // namespace ui
