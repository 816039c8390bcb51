// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hint.h"

#include "geometry.h"

#include "ui/numbers.h"
#include "ui/palette.h"
#include "ui/surface.h"
#include "ui/timebox.h"

#include <algorithm>

namespace clockface {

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

void drawHint(ui::Surface& surface, const ui::TimeBox& hourBox, bool hintOn) {
    if (!hintOn)
        return;
    const double hour = hourBox.value();
    if (hour > 12) {
        surface.clearDrawing();
        // One write instead of one per twelve hours: a typed 600 must not nest fifty deep.
        // The write runs the hour rule, which calls drawHint for the reduced hour.
        hourBox.write(ui::twelveHour(hour));
        return;
    }

    const QColor colour = ui::paletteColour(int(std::clamp(ui::roundHalfEven(hour), -1.0, 16.0)));
    if (!colour.isValid()) {
        surface.clearDrawing();
        return;
    }
    const HintAngles angles = hintAngles(hour);
    surface.setFillColor(colour);
    // The hour rule runs this again for the same hour as it rewrites the box in two digits:
    // the sector already drawn then stays.
    surface.replaceWithPie(centre, hintRadius, colour, pieDegrees(angles.start),
                           pieDegrees(angles.end));
}

} // namespace clockface
