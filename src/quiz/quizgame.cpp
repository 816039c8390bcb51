// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizgame.h"

#include "sentences.h"

#include <QScopedValueRollback>

#include <array>
#include <chrono>
#include <cmath>

namespace quiz {

namespace {

// Entry 0 is never drawn; 30 stands twice, so the hard level draws it twice as often.
constexpr std::array<int, 14> minuteTable = {0, 0, 30, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
// Slots run from 0 to 9, and markSlot drops a mark for an index outside them.
constexpr int slotCount = 10;

using sentences::prompt;
using sentences::rightAnswer;
using sentences::wrongAnswer;

} // namespace

void ClockSeededRandom::reseed() {
    state_ = quint64(std::chrono::system_clock::now().time_since_epoch().count());
}

double ClockSeededRandom::next() {
    // splitmix64: every seed gives a well-spread sequence, however close the seeds are.
    state_ += 0x9E3779B97F4A7C15ull;
    quint64 z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double's mantissa exactly, so the largest result is (2^53 - 1) / 2^53,
    // still below 1. The draws in poseQuestion rely on that to stay inside their ranges.
    return double(z >> 11) / double(1ull << 53);
}

QuizGame::QuizGame(const QuizActions& actions, RandomSource& random, QObject* parent)
    : QObject(parent)
    , actions_(actions)
    , random_(random) {
}

ui::Task<> QuizGame::press() {
    if (explaining_)
        co_return;
    switch (step_) {
    case QuizStep::AskFirst:
        co_await ask();
        break;
    case QuizStep::Answer:
        judgeAnswer();
        break;
    case QuizStep::Explain: {
        // Stays set while the coroutine is suspended, which is what turns away a second press, and
        // is reset on leaving the scope, even by an exception.
        const QScopedValueRollback explaining(explaining_, true);
        co_await actions_.explainAnswer();
        break;
    }
    case QuizStep::Finished:
        actions_.selectPracticeMode();
        break;
    case QuizStep::AskAfterExplanation:
        actions_.speak(prompt);
        emit messageChanged(QStringLiteral("いまなんじ？"));
        // Put back before the question is drawn, so the new one is shown with the check boxes as
        // they stood when saved.
        actions_.restoreOptions(savedMinuteDial_, savedHint_);
        co_await poseQuestion();
        break;
    }
}

ui::Task<> QuizGame::ask() {
    actions_.speak(prompt);
    emit messageChanged(QStringLiteral("いまなんじ？"));
    co_await poseQuestion();
}

// The signal goes out before step_ changes, so a directly connected slot that calls step() still
// sees the previous step.
void QuizGame::setStep(QuizStep step, const QString& buttonText) {
    emit buttonTextChanged(buttonText);
    step_ = step;
}

ui::Task<> QuizGame::poseQuestion() {
    random_.reseed();
    // A draw in [0, 1) becomes 1 to 12: 0 gives 1, 0.5 gives 7 and 0.99 gives 12.
    const int hour = int(std::floor(random_.next() * 12 + 1));
    const double r = random_.next();
    int minute = 0;
    if (level_ == Level::Master)
        minute = int(std::floor(r * 60));
    else
        minute = minuteTable.at(std::size_t(std::floor(levelCode(level_) * r + 1)));
    questionMinutes_ = 60 * hour + minute;

    setStep(QuizStep::Answer, QStringLiteral("かいとう"));
    if (actions_.animateOn())
        co_await actions_.animateToQuestion();
    else
        actions_.showQuestion(hour, minute);
}

void QuizGame::markSlot(Mark mark) {
    if (questionNo_ >= 0 && questionNo_ < slotCount)
        emit marked(questionNo_, mark);
}

void QuizGame::judgeAnswer() {
    const AnswerBoxes boxes = actions_.answerBoxes();
    const bool right = boxes.answerHour == boxes.hour && boxes.answerMinute == boxes.minute;
    if (right) {
        actions_.speak(rightAnswer);
        emit messageChanged(QStringLiteral("○せいかい"));
        ++rightCount_;
        emit talliesChanged(rightCount_, wrongCount_);
        setStep(QuizStep::AskFirst, QStringLiteral("つぎ"));
        autoRead_ = 1;
        actions_.readTimeAloud();
        markSlot(Mark::Right);
    } else {
        emit messageChanged(QStringLiteral("×まちがい"));
        actions_.speak(wrongAnswer);
        ++wrongCount_;
        emit talliesChanged(rightCount_, wrongCount_);
        markSlot(Mark::Wrong);
        setStep(QuizStep::Explain, QStringLiteral("せつめい"));
    }

    // Counted only after markSlot has used the old number. The tenth answer brings it to 10, and
    // the step set below then replaces the one chosen above, whether the answer was right or
    // wrong.
    ++questionNo_;
    if (questionNo_ > 9) {
        emit messageChanged(QString::number(rightCount_) + QStringLiteral("0てんです。"));
        setStep(QuizStep::Finished, QStringLiteral("おわり"));
    }
}

void QuizGame::saveOptions(int minuteDial, int hint) {
    savedMinuteDial_ = minuteDial;
    savedHint_ = hint;
}

void QuizGame::finishExplanation() {
    setStep(QuizStep::AskAfterExplanation, QStringLiteral("つぎ"));
}

} // namespace quiz
