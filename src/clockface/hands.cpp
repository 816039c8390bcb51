// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hands.h"

#include "geometry.h"

#include "ui/surfaceline.h"

#include <QtNumeric>

#include <cmath>

namespace clockface {

namespace {

// Turns a time into the free ends of three lines and moves the lines there. Each end lies at an
// angle from the centre, at a fraction of handRadius; the lines' other ends are not touched.
constexpr double hourLength = 0.7;
constexpr double minuteLength = 0.97;
constexpr double secondLength = 0.85;

QPointF freeEnd(float degrees, double lengthFactor) {
    const double radians = toRadians(degrees);
    const float x = toSingle(std::cos(radians) * handRadius * lengthFactor + centreX);
    const float y = toSingle(std::sin(radians) * handRadius * lengthFactor + centreY);
    // If either coordinate is not finite, both become NaN, which lets place() test x alone.
    if (!std::isfinite(x) || !std::isfinite(y))
        return {qQNaN(), qQNaN()};
    return {x, y};
}

void place(ui::SurfaceLine* hand, QPointF end) {
    if (std::isnan(end.x()))
        return;
    hand->setX2(end.x());
    hand->setY2(end.y());
}

} // namespace

HandEnds handEnds(double hour, double minute, double second) {
    // At 3:30 the hour hand stands (30 / 60 + 3) * 30 = 105 degrees past twelveOClock and the
    // minute hand 180. Seconds move neither.
    const float hourAngle = toSingle((minute / 60 + hour) * 30 + twelveOClock);
    const float minuteAngle = toSingle(minute * 6 + twelveOClock);
    const float secondAngle = toSingle(second * 6 + twelveOClock);
    return {freeEnd(hourAngle, hourLength), freeEnd(minuteAngle, minuteLength),
            freeEnd(secondAngle, secondLength)};
}

void placeHands(const HandEnds& ends, ui::SurfaceLine* hourHand, ui::SurfaceLine* minuteHand,
                ui::SurfaceLine* secondHand) {
    place(hourHand, ends.hour);
    place(minuteHand, ends.minute);
    place(secondHand, ends.second);
}

} // namespace clockface
