// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>

// The face's geometry, in twips (15 to a pixel at 96 dpi) with y growing downwards.
//
// Angles are degrees measured from three o'clock. On the face they turn clockwise, the way y
// grows: twelve o'clock is 270, numeral k and the hands at k o'clock lie at 270 + 30k. Pies on
// the drawing layer turn the other way, as a painter's do, so the hint's wedge is given by the
// mirrored angle 360 - a: numeral k at 90 - 30k.
namespace clockface {

inline constexpr double centreX = 2700;
inline constexpr double centreY = 3000;
inline constexpr QPointF centre{centreX, centreY};

// Eight digits of π: the hands' ends are rounded to single precision from this value, so a
// closer one would move some of them by a pixel.
inline constexpr double pi = 3.14159265;

inline constexpr float twelveOClock = 270;

// Hands are this long times their length factor; the hint's wedge has this radius too.
inline constexpr double handRadius = 2000;
inline constexpr double hintRadius = 2000;
// Where the centres of the dial's labels lie.
inline constexpr double dotRadius = 2100;
inline constexpr double numeralRadius = 1810;
inline constexpr double minuteLabelRadius = 2500;

// degrees / 180 * π in double precision, rounded to single precision at the end.
float toRadians(float degrees);

// The degrees a pie on the drawing layer is given for a wedge angle: the angle goes through
// single-precision radians first, which decides the pie's edge to a sixteenth of a degree.
double pieDegrees(float degrees);

// A double narrowed to single precision, with out-of-range values becoming infinities
// rather than undefined behaviour.
float toSingle(double value);

// The point at the given angle on a circle of the given radius around the centre, each
// offset from the centre rounded to single precision.
QPointF pointOnDial(float degrees, double radius);

} // namespace clockface
