// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "surfaceitem.h"

#include "surface.h"

namespace ui {

// Ties an item to its surface: construction registers it, destruction takes it off, and changes in
// between are passed on as areas to repaint.
SurfaceItem::SurfaceItem(Surface* surface, const QString& objectName)
    : QObject(surface)
    , surface_(surface) {
    setObjectName(objectName);
    surface->addItem(this);
}

SurfaceItem::~SurfaceItem() {
    // Needs a live surface, which is why the surface deletes its items in its own destructor.
    surface_->removeItem(this);
}

void SurfaceItem::setVisible(bool visible) {
    if (visible_ == visible)
        return;
    visible_ = visible;
    surface_->itemChanged(this, paintedArea());
}

void SurfaceItem::repaint(const QRectF& before) {
    if (visible_)
        surface_->itemChanged(this, before.united(paintedArea()));
}

} // namespace ui
