// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timebox.h"

#include "numbers.h"

#include <QLineEdit>

#include <cmath>

namespace ui {

double twelveHour(double hour) {
    // Zero and negative hours leave here as well, unchanged.
    if (hour <= 12)
        return hour;
    // The remainder drops all the twelves at once but is 0 for an exact multiple: 36 gives 0 here,
    // and the next line makes that 12.
    const double reduced = std::fmod(hour, 12.0);
    return reduced == 0 ? 12 : reduced;
}

QString TimeBox::text() const {
    return box_->text();
}

double TimeBox::value() const {
    return numericValue(box_->text());
}

void TimeBox::write(double value) const {
    box_->setText(plainDecimal(value));
}

void TimeBox::write(const QString& text) const {
    box_->setText(text);
}

} // namespace ui
