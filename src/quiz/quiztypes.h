// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace quiz {

// What the quiz button does next. The numbers are the values of the window's quizState.
enum class QuizStep : qint16 {
    AskFirst = 0,            // はじめる, or つぎ after a right answer
    Answer = 1,              // かいとう
    Explain = 2,             // せつめい
    Finished = 3,            // おわり, for the rest of the run
    AskAfterExplanation = 4, // つぎ after the walk-through
};

// The level menu's items, in their order.
enum class Level { Easy, Normal, Hard, Master };

// The level as the window's levelCode gives it: 0, 2, 13 and 4. Below the master level the
// code is also how many entries of the minute table the level draws from.
constexpr qint16 levelCode(Level level) {
    switch (level) {
    case Level::Easy:
        return 0;
    case Level::Normal:
        return 2;
    case Level::Hard:
        return 13;
    case Level::Master:
        return 4;
    }
    return 0;
}

enum class Mark { Right, Wrong };

// The four boxes an answer is judged by: right when the answer boxes read what the time
// boxes show, character for character.
struct AnswerBoxes {
    QString hour;
    QString minute;
    QString answerHour;
    QString answerMinute;
};

} // namespace quiz
