// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stepping.h"

#include "ui/numbers.h"
#include "ui/timebox.h"

namespace timeentry {

namespace {

// The rounded sum, divided by the step toward zero, times the step.
double toStepMultiple(double minutes, int stepMinutes) {
    return ui::divideTowardZero(ui::roundHalfEven(minutes), stepMinutes) * stepMinutes;
}

} // namespace

void stepForward(const ui::TimeBoxes& time, int stepMinutes) {
    const double minute = time.minute.value();
    if (minute < 60 - stepMinutes) {
        time.minute.write(toStepMultiple(minute + stepMinutes, stepMinutes));
        return;
    }
    time.minute.write(QStringLiteral("0"));
    const double hour = time.hour.value();
    if (hour < 12)
        time.hour.write(hour + 1);
    else
        time.hour.write(QStringLiteral("1"));
}

void stepBack(const ui::TimeBoxes& time, int stepMinutes) {
    const double minute = time.minute.value();
    if (minute > 0) {
        time.minute.write(toStepMultiple(minute - stepMinutes, stepMinutes));
        return;
    }
    time.minute.write(60 - stepMinutes);
    // No wrap test: from 01 this writes 0, which the hour rule turns into 12.
    time.hour.write(time.hour.value() - 1);
}

} // namespace timeentry
