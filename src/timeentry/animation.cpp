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
    // From 12:59 (779) to 1:00 (60) this gives 720 - 719 = 1 step.
    const double count = displayed < questionMinutes ? questionMinutes - displayed
                                                     : 720 - (displayed - questionMinutes);
    return int(std::clamp(count, 0.0, 32767.0));
}

namespace {

// The quiz button and the mode frame are off for the run's lifetime: back on however it ends,
// at its last step, stopped at a pause or destroyed there.
class ControlsOffDuringRun {
public:
    explicit ControlsOffDuringRun(const HandRun& run)
        : run_(run) {
        run_.quizButton->setEnabled(false);
        run_.modeFrame->setEnabled(false);
    }
    ControlsOffDuringRun(const ControlsOffDuringRun&) = delete;
    ControlsOffDuringRun& operator=(const ControlsOffDuringRun&) = delete;
    ~ControlsOffDuringRun() {
        run_.quizButton->setEnabled(true);
        run_.modeFrame->setEnabled(true);
    }

private:
    const HandRun& run_;
};

} // namespace

ui::Task<> animateToQuestion(const HandRun& run, int questionMinutes) {
    const ControlsOffDuringRun controlsOff(run);
    const int count =
        stepsToQuestion(run.time.hour.value(), run.time.minute.value(), questionMinutes);
    for (int i = 0; i < count; ++i) {
        co_await ui::pause(0.005);
        run.stepForward();
    }
}

} // namespace timeentry
