// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quizgame.h"

#include "ui/task.h"
#include "ui/timebox.h"

#include <functional>
#include <string>

class QCheckBox;

namespace ui {
class SurfaceLabel;
class SurfaceLine;
} // namespace ui

namespace quiz {

struct ExplanationControls {
    ui::TimeBoxes time;
    ui::TimeBox answerHour;
    ui::TimeBox answerMinute;
    QCheckBox* minuteDial;
    QCheckBox* hint;
    ui::SurfaceLine* hourHand;
    ui::SurfaceLine* minuteHand;
};

// What the walk-through has just shown, for a screen reader to be told.
enum class ExplanationStep {
    ShortHand,      // the short hand is about to flash
    HourAnswered,   // the right hour stands in the answer box
    LongHand,       // the long hand is about to flash
    MinuteAnswered, // the right minute stands in the answer box
};

struct ExplanationActions {
    std::function<void(const std::u16string&)> speak;
    std::function<void(ExplanationStep)> tell;
    // The dial's numeral and minute label k, or nullptr for an index outside 1 to 12.
    std::function<ui::SurfaceLabel*(int)> numeral;
    std::function<ui::SurfaceLabel*(int)> minuteLabel;
    std::function<void(bool)> setHintOn;
    std::function<void()> clearDrawing;
    std::function<void()> drawHint;
    std::function<void()> readTimeAloud;
};

// The walk-through after a wrong answer, about seven seconds: the minute dial and the hint
// come on, the hour hand flashes with its numeral and the right hour goes into the answer box,
// then the minute hand flashes with the numeral and minute label it points at (the hand alone
// at the master level), the right minute goes in and the time is read aloud. It disables
// nothing; events arriving during its pauses are handled at once. Stopped by its owner, it stops
// at its next pause.
ui::Task<> explainAnswer(const ExplanationControls& c, const ExplanationActions& actions,
                         QuizGame& quiz);

} // namespace quiz
