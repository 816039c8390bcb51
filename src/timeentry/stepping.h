// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace ui {
struct TimeBoxes;
}

// Moving the displayed time by one step of stepMinutes (1 or 5), carrying into the hour and
// wrapping around the twelve hours. When a step crosses the hour the minute box is written
// first. The caller places the hands afterwards.
namespace timeentry {

// Forward goes to the next multiple of the step: 07 → 10, 52 → 55, 57 → 00 of the next hour.
void stepForward(const ui::TimeBoxes& time, int stepMinutes);

// Back is not a mirror of forward off the multiples: 12 → 05 and 07 → 00 with five minutes.
void stepBack(const ui::TimeBoxes& time, int stepMinutes);

} // namespace timeentry
