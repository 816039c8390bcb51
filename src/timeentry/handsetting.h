// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace ui {
struct TimeBoxes;
}

// Setting the time by turning a hand: the boxes are written as the spinners write them, each
// write running the box's rule. The caller places the hands afterwards.
namespace timeentry {

// The long hand at the given minute, having carried the given hours on its way (+1 for each
// pass of 12 clockwise): the minute box is written first, then the hour is stepped once for
// each hour carried, as its ▲ or ▼ would.
void setMinuteByHand(const ui::TimeBoxes& time, int minute, int hoursCarried);

// The short hand at the given hour; the minutes stay.
void setHourByHand(const ui::TimeBoxes& time, int hour);

} // namespace timeentry
