#pragma once

#include <QPointF>

// The face's geometry: twips, the dial's centre at (2700, 3000), y growing downwards, and
// angles in degrees that grow clockwise on screen with 270 pointing at twelve o'clock.
namespace clockface {

inline constexpr double centreX = 2700;
inline constexpr double centreY = 3000;

// degrees / 180 * 3.14159265 in double precision, rounded to single precision at the end.
float DegToRad(float degrees);

// A double narrowed to single precision, with out-of-range values becoming infinities
// rather than undefined behaviour.
float toSingle(double value);

// The point at the given angle on a circle of the given radius around the centre, each
// offset from the centre rounded to single precision.
QPointF pointOnDial(float degrees, double radius);

} // namespace clockface
