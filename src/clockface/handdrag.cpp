// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "handdrag.h"

#include "geometry.h"

#include "ui/numbers.h"

#include <QLineF>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace clockface {

namespace {

// Ten pixels: within them a pointer's direction from the centre jumps with every pixel it moves.
constexpr double stillRadius = 150;

// How far the pointer lies outside the drawn hand: negative on it.
double distanceFromEdge(QPointF pointer, const std::optional<HandLine>& hand) {
    if (!hand)
        return std::numeric_limits<double>::infinity();
    const QPointF along = hand->end - centre;
    const double lengthSquared = QPointF::dotProduct(along, along);
    const double t =
        lengthSquared > 0
            ? std::clamp(QPointF::dotProduct(pointer - centre, along) / lengthSquared, 0.0, 1.0)
            : 0.0;
    return QLineF(pointer, centre + t * along).length() - hand->halfWidth;
}

// A number of minutes brought into 0 up to 60, as the long hand shows it.
double onDial(double minutes) {
    const double reduced = std::fmod(minutes, 60.0);
    return reduced < 0 ? reduced + 60 : reduced;
}

std::optional<HandSetting> minuteSetting(double position, double minute, int stepMinutes) {
    const int step = std::max(stepMinutes, 1);
    int snapped = int(ui::roundHalfEven(position / step)) * step;
    if (snapped >= 60)
        snapped = 0;
    // The shorter way round from where the hand stands: passing 12 carries an hour.
    const double shown = onDial(minute);
    const double travelled = onDial(snapped - shown + 30) - 30;
    const double reached = shown + travelled;
    const int carried = reached >= 60 ? 1 : reached < 0 ? -1 : 0;
    if (carried == 0 && snapped == minute)
        return std::nullopt;
    return HandSetting{snapped, carried};
}

std::optional<HandSetting> hourSetting(double position, double hour, double minute) {
    // The short hand stands minute / 60 of an hour past its hour.
    const double offset = std::fmod(minute / 60, 12.0);
    double snapped = std::fmod(ui::roundHalfEven(position / 5 - offset), 12.0);
    if (snapped <= 0)
        snapped += 12;
    if (snapped == hour)
        return std::nullopt;
    return HandSetting{int(snapped), 0};
}

} // namespace

double dialMinutes(QPointF point) {
    const QPointF from = point - centre;
    // Clockwise from three o'clock, as y grows downwards; twelve o'clock is -90.
    const double degrees = qRadiansToDegrees(std::atan2(from.y(), from.x()));
    return std::fmod(degrees + 90 + 360, 360.0) / 6;
}

std::optional<HandDrag> HandDrag::take(const TakableHands& hands, QPointF pointer, double reach) {
    const double hour = distanceFromEdge(pointer, hands.hour);
    const double minute = distanceFromEdge(pointer, hands.minute);
    if (minute <= reach && minute <= std::max(hour, 0.0))
        return HandDrag(Hand::Minute);
    if (hour <= reach)
        return HandDrag(Hand::Hour);
    return std::nullopt;
}

std::optional<HandSetting> HandDrag::turnTo(QPointF pointer, double hour, double minute,
                                            int stepMinutes) const {
    if (QLineF(centre, pointer).length() < stillRadius)
        return std::nullopt;
    const double position = dialMinutes(pointer);
    return hand_ == Hand::Minute ? minuteSetting(position, minute, stepMinutes)
                                 : hourSetting(position, hour, minute);
}

} // namespace clockface
