// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/surface.h"

#include <QImage>

#include <functional>

// Calls `visit` with each pixel of the image and where it is, in the image's own pixels.
inline void forEachPixel(const QImage& image, const std::function<void(QPoint, QRgb)>& visit) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            visit(QPoint(x, y), image.pixel(x, y));
}

// How many pixels of the image have what `counts` looks for.
inline int countPixels(const QImage& image, const std::function<bool(QRgb)>& counts) {
    int count = 0;
    forEachPixel(image, [&](QPoint, QRgb pixel) { count += counts(pixel); });
    return count;
}

// Whether nothing at all is drawn on the surface's drawing layer.
inline bool drawingIsEmpty(const ui::Surface& surface) {
    return countPixels(surface.drawing(), [](QRgb pixel) { return qAlpha(pixel) != 0; }) == 0;
}
