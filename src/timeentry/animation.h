// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/task.h"

#include <functional>

class QWidget;

namespace ui {
struct TimeBoxes;
}

namespace timeentry {

// How many one-minute steps take the displayed time to the question's time, with hour 12
// counting as 720 to 779: equal times make a full turn of 720. The count is kept to what a
// 16-bit count holds, 0 to 32767, so that a typed hour of 600 or -10^30 cannot run forever.
int stepsToQuestion(double hour, double minute, int questionMinutes);

// What a run of the hands needs from the window.
struct HandRun {
    const ui::TimeBoxes& time;
    QWidget* quizButton;
    QWidget* modeFrame;
    std::function<void()> stepForward;
};

// Runs the hands forward minute by minute to the question's time, pausing 5 ms before each
// step. The quiz button and the mode frame are disabled while it runs; everything else stays
// usable, and the count made at the start holds whatever happens to the boxes meanwhile. A run
// stopped by its owner stops at its next pause and, as a finished run, enables the two again.
ui::Task<> animateToQuestion(const HandRun& run, int questionMinutes);

} // namespace timeentry
