// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <optional>

namespace ui {

class SurfaceItem;

// The client surface of a window. It paints, from the bottom up: its background colour, a
// persistent drawing layer, then the drawn items in their stacking order; child widgets lie
// above all of these.
//
// The drawing layer keeps what is drawn across repaints until it is cleared, and setting the
// background colour clears it. Filled drawings use an upward-diagonal hatch in the current
// fill colour.
class Surface : public QWidget {
    Q_OBJECT

public:
    explicit Surface(QWidget* parent = nullptr);
    ~Surface() override;

    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& colour);

    void clearDrawing();
    void setFillColor(const QColor& colour) { fillColor_ = colour; }
    // A pie sector from startDegrees counter-clockwise to endDegrees (0 at three o'clock), to
    // the nearest sixteenth of a degree, with both straight edges, outlined one pixel wide and
    // hatched in the fill colour.
    void drawPie(QPointF centreTwips, double radiusTwips, const QColor& outline,
                 double startDegrees, double endDegrees);
    // Clears the drawing and draws a pie sector, as clearDrawing and drawPie do; a drawing that
    // is already this sector alone, in this fill colour, is left as it stands.
    void replaceWithPie(QPointF centreTwips, double radiusTwips, const QColor& outline,
                        double startDegrees, double endDegrees);
    // What the drawing layer holds, transparent where nothing is drawn.
    QImage drawing() const;

    // Items from the lowest to the highest.
    const QList<SurfaceItem*>& items() const { return items_; }
    void restackAbove(SurfaceItem* item, const SurfaceItem* below);

    // The background, the drawing and the items stacked below the given one are painted once
    // into a pixmap at the device pixel ratio, and repaints take them from it until one of
    // them changes: moving items above them then repaint without redrawing what lies below.
    void cacheBelow(const SurfaceItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class SurfaceItem;
    void addItem(SurfaceItem* item);
    void removeItem(SurfaceItem* item);
    void itemChanged(const SurfaceItem* item, const QRectF& pixels);
    void prepareLayer();
    void paintBackground(QPainter& painter, const QRect& area) const;
    void paintItems(QPainter& painter, const QRegion& region, qsizetype from, qsizetype to) const;
    const QPixmap& cachedFace(qsizetype below);

    struct Pie {
        QPointF centreTwips;
        double radiusTwips;
        QColor outline;
        QColor fill;
        double startDegrees;
        double endDegrees;
        bool operator==(const Pie&) const = default;
    };

    QColor backColor_;
    QColor fillColor_ = Qt::black;
    QImage layer_;
    QRect drawnArea_;
    std::optional<Pie> onlyPie_; // what the layer holds, when it is one pie drawn at its size
    QList<SurfaceItem*> items_;
    const SurfaceItem* cacheBoundary_ = nullptr;
    QPixmap face_;
    bool faceValid_ = false;
};

} // namespace ui
