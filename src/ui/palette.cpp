// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "palette.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace ui {

// Answers two unrelated colour requests: one from a fixed table built at compile time, the other
// from the application palette, read afresh on each call. Nothing is kept between calls, and a
// request that matches nothing gets an invalid QColor.
QColor paletteColour(int n) {
    static constexpr std::array<QRgb, 16> colours = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
    };
    // The index operator checks no bounds, so this test must come first: 15 is the last index let
    // through, while 16 and -1 return here.
    if (n < 0 || n >= int(colours.size()))
        return {};
    return QColor(colours[n]);
}

QColor systemColour(SystemColour which) {
    const QPalette palette = QGuiApplication::palette();
    switch (which) {
    case SystemColour::ButtonFace:
        return palette.color(QPalette::Button);
    case SystemColour::ButtonText:
        return palette.color(QPalette::ButtonText);
    case SystemColour::ButtonShadow:
        return palette.color(QPalette::Dark);
    case SystemColour::ButtonHighlight:
        return palette.color(QPalette::Light);
    case SystemColour::WindowText:
        return palette.color(QPalette::WindowText);
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return {};
}

} // namespace ui
