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
// Where hands placed for these numbers of the boxes stand, as a clock shows it: the minute the
// minute hand points at and the hour the hour hand has reached, 1 to 12. Hour 17 and minute
// 3044 put the hands at 7:44. None for numbers too large for a hand to show.
struct HandsPosition {
    int hour;
    int minute;
};
std::optional<HandsPosition> handsPosition(double hour, double minute);

// The time the hands show: "3じ 5ふん".
QString faceTime(HandsPosition hands);
// Where the hands point, in the words of a child learning the clock, without the time: "みじかい
// はりは 3と 4の あいだ、ながい はりは 6".
QString handsPlace(HandsPosition hands);

// What the walk-through tells as it asks the child to look at a hand: "みじかい はりを ちゅうもく
// してください。みじかい はりは 3".
QString lookAtHand(bool shortHand, HandsPosition hands);
// An answer box's new value: "こたえの じ 4".
QString answerValue(const QString& boxName, double value);

// The quiz's message as it is read out: its marks ○ and × as the words まる and ばつ, which a
// screen reader would otherwise read as the names of the shapes.
QString spokenMessage(const QString& caption);
