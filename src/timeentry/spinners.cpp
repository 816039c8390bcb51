// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spinners.h"

#include "ui/timebox.h"

namespace timeentry {

void spin(const ui::TimeBox& box, const Spinner& spinner) {
    double value = box.value();
    if (value == spinner.wrapTest) {
        box.write(spinner.wrapText);
        value = box.value(); // the box's rule has already run on the wrap text
    }
    box.write(value + spinner.step);
}

} // namespace timeentry
