#include "animation.h"

#include "ui/numbers.h"
#include "ui/pause.h"

#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace timeentry {

int stepsToQuestion(double hour, double minute, int questionMinutes) {
    const double displayed = ui::RoundHalfEven(hour * 60 + minute);
    const double count = displayed < questionMinutes ? questionMinutes - displayed
                                                     : 720 - (displayed - questionMinutes);
    return int(std::clamp(count, 0.0, 32767.0));
}

void AnimateToQuestion(const HandRun& run, int questionMinutes) {
    run.quizButton->setEnabled(false);
    run.modeFrame->setEnabled(false);
    const int count = stepsToQuestion(ui::NumericValue(run.hourBox->text()),
                                      ui::NumericValue(run.minuteBox->text()), questionMinutes);
    for (int i = 0; i < count; ++i) {
        ui::Pause(0.005);
        if (run.stopped())
            return;
        run.stepForward();
    }
    run.quizButton->setEnabled(true);
    run.modeFrame->setEnabled(true);
}

} // namespace timeentry
