// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/timebox.h"

#include <QtGlobal>

#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QString;
class QTimer;

namespace ui {
class OptionGroup;
class SurfaceLabel;
class SurfaceLine;
} // namespace ui

// The three modes of the window: practice, the live clock and the quiz, switched by the mode
// options, and the live clock's tick.
namespace modes {

enum Mode { Practice = 0, Clock = 1, Quiz = 2 };

struct ModeControls {
    QTimer* timer;
    ui::SurfaceLine* secondHand;
    QGroupBox* scoreFrame;
    ui::TimeBoxes time;
    QLineEdit* answerHourBox;
    QLineEdit* answerMinuteBox;
    std::array<QPushButton*, 4> answerSpinners;
    QPushButton* quizButton;
    ui::SurfaceLabel* message;
    QFrame* cover;
    QCheckBox* digitalClock;
    ui::OptionGroup* stepSize;
};

// The click of the mode options. liveHour is the form state of that name; timeOfDay gives
// "hh:mm:ss".
void switchMode(const ModeControls& c, int mode, qint16& liveHour,
                const std::function<QString()>& timeOfDay);

// One update of the live clock: the hour, the seconds and the minutes into their boxes, then
// the hands placed by setHands.
void liveClockTick(const ModeControls& c, qint16& liveHour,
                   const std::function<QString()>& timeOfDay,
                   const std::function<void()>& setHands);

} // namespace modes
