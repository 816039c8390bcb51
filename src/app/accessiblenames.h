// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiz/quiztypes.h"

#include <QString>

#include <optional>

struct MainWindowControls;
class QMenuBar;

// What a screen reader calls the window's controls, in the hiragana of the window itself.

// The boxes, spinners, marks and tallies, named once the controls exist.
void nameForAssistiveTechnology(const MainWindowControls& c);
// The menu bar, and each of its menus by its title.
void nameMenus(QMenuBar* bar);

// An answer slot: its question's number and its mark, or まだ before the question is answered:
// "3もん せいかい".
QString answerSlotName(int questionNo, std::optional<quiz::Mark> mark);
QString tallyName(quiz::Mark mark, int count);
// The time the clock face shows, read from the texts of the boxes the hands were placed from:
// "3じ 5ふん".
QString faceTime(const QString& hourText, const QString& minuteText);
