#include "hint.h"

#include "geometry.h"

#include "ui/numbers.h"
#include "ui/palette.h"
#include "ui/surface.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace clockface {

namespace {

// Brings an hour above 12 down by twelve as often as needed, in a single step.
double reducedHour(double hour) {
    const double reduced = std::fmod(hour, 12.0);
    return reduced == 0 ? 12 : reduced;
}

} // namespace

HintAngles hintAngles(double hour) {
    float start = toSingle(60 - hour * 30);
    if (start < 0)
        start += 360;
    const float end = start + 30;
    // Only after the end is known: a start of 0 stands for the full turn.
    if (start == 0)
        start = 360;
    return {start, end};
}

void drawHint(ui::Surface& surface, QLineEdit& hourBox, bool hintOn) {
    if (!hintOn)
        return;
    surface.clearDrawing();

    const double hour = ui::numericValue(hourBox.text());
    if (hour > 12) {
        // One write instead of one per twelve hours: a typed 600 must not nest fifty deep.
        // The write runs the hour rule, which calls drawHint for the reduced hour.
        hourBox.setText(ui::plainDecimal(reducedHour(hour)));
        return;
    }

    const QColor colour = ui::paletteColour(int(std::clamp(ui::roundHalfEven(hour), -1.0, 16.0)));
    if (!colour.isValid())
        return;
    const HintAngles angles = hintAngles(hour);
    surface.setFillColor(colour);
    surface.drawPie(centre, hintRadius, colour, pieDegrees(angles.start), pieDegrees(angles.end));
}

} // namespace clockface
