// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "handsetting.h"

#include "spinners.h"

#include "ui/timebox.h"

#include <cstdlib>

namespace timeentry {

void setMinuteByHand(const ui::TimeBoxes& time, int minute, int hoursCarried) {
    time.minute.write(minute);
    const Spinner& step = hoursCarried > 0 ? hourUp : hourDown;
    // Going hour by hour lets every step meet the wrap test: from 11, two hours carried give 12,
    // then 1. Zero carried picks hourDown but spins nothing.
    for (int i = 0; i < std::abs(hoursCarried); ++i)
        spin(time.hour, step);
}

void setHourByHand(const ui::TimeBoxes& time, int hour) {
    time.hour.write(hour);
}

} // namespace timeentry
