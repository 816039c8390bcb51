#pragma once

#include "ui/surface.h"

#include <QImage>

// Whether nothing at all is drawn on the surface's drawing layer.
inline bool drawingIsEmpty(const ui::Surface& surface) {
    const QImage layer = surface.drawing();
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (qAlpha(layer.pixel(x, y)) != 0)
                return false;
    return true;
}
