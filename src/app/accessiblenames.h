#pragma once

#include "quiz/quiztypes.h"

#include <QString>

#include <optional>

struct MainWindowControls;

// What a screen reader calls the window's controls, in the hiragana of the window itself.

// The boxes, spinners, marks and tallies, named once the controls exist.
void nameForAssistiveTechnology(const MainWindowControls& c);

// An answer slot: its mark, or まだ before its question is answered.
QString answerSlotName(std::optional<quiz::Mark> mark);
QString tallyName(quiz::Mark mark, int count);
// The time the clock face shows, read from the boxes' texts: "3じ 5ふん".
QString faceTime(const QString& hourText, const QString& minuteText);
