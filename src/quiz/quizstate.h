#pragma once

#include <QtGlobal>

namespace quiz {

// What the quiz button does next.
enum QuizStep : qint16 {
    AskFirst = 0,            // はじめる, or つぎ after a right answer
    Answer = 1,              // かいとう
    Explain = 2,             // せつめい
    Finished = 3,            // おわり, for the rest of the run
    AskAfterExplanation = 4, // つぎ after the walk-through
};

// The quiz's part of the window's form state; zero at start, never saved.
struct QuizState {
    qint16 quizState = AskFirst;
    qint16 questionNo = 0;      // slot of the current question; 10 after the tenth answer
    qint16 levelCode = 0;       // 0 easy, 2 normal, 13 hard, 4 master
    qint16 questionMinutes = 0; // hour × 60 + minute, 60 to 779
    qint16 savedMinuteDial = 0;
    qint16 savedHint = 0;
    qint16 autoRead = 0;
};

} // namespace quiz
