// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace clockface {

float toSingle(double value) {
    // A NaN fails both comparisons and passes through the cast as NaN.
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return float(value);
}

float toRadians(float degrees) {
    return toSingle(double(degrees) / 180.0 * pi);
}

double pieDegrees(float degrees) {
    return double(toRadians(degrees)) * 180.0 / pi;
}

QPointF pointOnDial(float degrees, double radius) {
    const double radians = toRadians(degrees);
    // Only the offset is narrowed, before the centre is added: 270 degrees at radius 2000 gives
    // offsets of about 0 and -2000, so a point near (2700, 1000).
    const float x = toSingle(std::cos(radians) * radius);
    const float y = toSingle(std::sin(radians) * radius);
    return {double(x) + centreX, double(y) + centreY};
}

} // namespace clockface
