// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace ui {
class Surface;
class TimeBox;
} // namespace ui

namespace clockface {

// Degrees counter-clockwise from three o'clock, so that numeral k lies at 90 - 30k.
struct HintAngles {
    float start;
    float end;
};

// The wedge the hour hand sweeps during the hour: from numeral h to numeral h + 1.
// Hour 2 runs from 360 to 30, so its edge lies along numeral 3.
HintAngles hintAngles(double hour);

// Clears the surface's drawing and draws the hatched sector of the hour in hourBox, in that
// hour's palette colour; does nothing at all while the hint is off. An hour above 12 is first
// written back into the box brought into 1 to 12, which runs the box's hour rule and with it
// this operation again, so that only the sector of the hour the box ends with is drawn.
// A box holding no hour of the palette (a negative number, say) leaves the face clear.
void drawHint(ui::Surface& surface, const ui::TimeBox& hourBox, bool hintOn);

} // namespace clockface
