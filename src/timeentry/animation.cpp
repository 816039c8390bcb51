// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "animation.h"

#include "ui/numbers.h"
#include "ui/pause.h"
#include "ui/timebox.h"

#include <QWidget>

#include <algorithm>

namespace timeentry {

int stepsToQuestion(double hour, double minute, int questionMinutes) {
    const double displayed = ui::roundHalfEven(hour * 60 + minute);
    const double count = displayed < questionMinutes ? questionMinutes - displayed
                                                     : 720 - (displayed - questionMinutes);
    return int(std::clamp(count, 0.0, 32767.0));
}

ui::Task<> animateToQuestion(const HandRun& run, int questionMinutes) {
    run.quizButton->setEnabled(false);
    run.modeFrame->setEnabled(false);
    const int count =
        stepsToQuestion(run.time.hour.value(), run.time.minute.value(), questionMinutes);
    for (int i = 0; i < count; ++i) {
        co_await ui::pause(0.005);
        run.stepForward();
    }
    run.quizButton->setEnabled(true);
    run.modeFrame->setEnabled(true);
}

} // namespace timeentry
