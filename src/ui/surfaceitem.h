// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QRectF>

class QPainter;

namespace ui {

class Surface;

// Something drawn straight onto a Surface rather than being a widget of its own: lines, the
// rim and labels. Items are painted in their stacking order, all of them beneath the
// surface's child widgets. Every change repaints only the area the item covered before and
// covers now.
class SurfaceItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)

public:
    ~SurfaceItem() override;

    bool isVisible() const { return visible_; }
    void setVisible(bool visible);

    Surface* surface() const { return surface_; }

    // The area the item paints, in logical pixels of the surface.
    virtual QRectF paintedArea() const = 0;
    virtual void paint(QPainter& painter) const = 0;

protected:
    SurfaceItem(Surface* surface, const QString& objectName);

    // Applies a change to what the item paints and repaints the areas it touches, if shown.
    template <typename Change> void change(Change&& apply) {
        if (!visible_) {
            apply();
            return;
        }
        const QRectF before = paintedArea();
        apply();
        repaint(before);
    }

    // Sets a field of what the item paints, repainting only when the value changes.
    template <typename T> void assign(T& field, const T& value) {
        if (field == value)
            return;
        change([&] { field = value; });
    }

private:
    void repaint(const QRectF& before);

    Surface* surface_;
    bool visible_ = true;
};

} // namespace ui
