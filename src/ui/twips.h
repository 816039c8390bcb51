// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QRectF>

class QWidget;

// Positions and sizes of the window are given in twips: 1/1440 inch, 15 to a pixel at 96 dpi.
namespace ui {

inline constexpr double twipsPerPixel = 15.0;

constexpr double toPixels(double twips) {
    return twips / twipsPerPixel;
}
constexpr double toTwips(double pixels) {
    return pixels * twipsPerPixel;
}

inline QRectF pixelRect(double left, double top, double width, double height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

// Places a child widget at a rectangle given in twips, rounded to whole pixels.
void placeWidget(QWidget* widget, double left, double top, double width, double height);

} // namespace ui
