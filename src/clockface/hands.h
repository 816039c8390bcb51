// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>

namespace ui {
class SurfaceLine;
}

namespace clockface {

struct HandEnds {
    QPointF hour;
    QPointF minute;
    QPointF second;
};

// The free ends of the three hands for the numbers in the time boxes. The hour hand moves
// on half a degree per minute; no value is clamped or wrapped. An end that no finite point can
// express (a number of forty digits typed into a box) comes out as NaN.
HandEnds handEnds(double hour, double minute, double second);

// Moves the free ends (x before y, hour hand first). A NaN end leaves its hand where it is.
void placeHands(const HandEnds& ends, ui::SurfaceLine* hourHand, ui::SurfaceLine* minuteHand,
                ui::SurfaceLine* secondHand);

} // namespace clockface
