// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiztypes.h"

#include "ui/task.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

namespace quiz {

// Evenly spread values in [0, 1), reseeded from the clock before each question.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    virtual double next() = 0;
};

// The default source: reseeded from the system clock's nanoseconds.
class ClockSeededRandom : public RandomSource {
public:
    void reseed() override;
    double next() override;

private:
    quint64 state_ = 0;
};

// What the quiz asks of the rest of the window.
struct QuizActions {
    std::function<void(const std::u16string&)> speak; // failures are the bridge's affair
    std::function<bool()> animateOn;
    std::function<ui::Task<>()> animateToQuestion;
    // Writes the question's time into the time boxes at once and places the hands.
    std::function<void(int hour, int minute)> showQuestion;
    std::function<AnswerBoxes()> answerBoxes;
    std::function<void()> readTimeAloud;
    std::function<ui::Task<>()> explainAnswer;
    // Sets the minute-dial and hint check boxes back to the values saved by the walk-through.
    std::function<void(int minuteDial, int hint)> restoreOptions;
    std::function<void()> selectPracticeMode;
};

// The ten-question quiz, driven by the one quiz button: each press acts on the step. It holds
// the quiz's state for the run (never saved); the window shows it through the signals.
class QuizGame : public QObject {
    Q_OBJECT

public:
    QuizGame(const QuizActions& actions, RandomSource& random, QObject* parent = nullptr);

    // The quiz button; it ends when what it started has, the run of the hands or the
    // walk-through. While the walk-through after a wrong answer runs (the pupil may press
    // during its pauses), a further press does nothing.
    ui::Task<> press();
    // Draws a question for the level and shows it, by the run of the hands when animation is on.
    ui::Task<> poseQuestion();
    void judgeAnswer();

    QuizStep step() const { return step_; }
    // The slot of the current question; 10 after the tenth answer.
    int questionNo() const { return questionNo_; }
    Level level() const { return level_; }
    void setLevel(Level level) { level_ = level; }
    // The question's time as hour × 60 + minute, 60 to 779.
    int questionMinutes() const { return questionMinutes_; }
    // Tests set it to run the hands to a time of their choosing.
    void setQuestionMinutes(int minutes) { questionMinutes_ = minutes; }
    int rightCount() const { return rightCount_; }
    int wrongCount() const { return wrongCount_; }
    int savedMinuteDial() const { return savedMinuteDial_; }
    int savedHint() const { return savedHint_; }
    // 1 once a time has been read aloud by the quiz itself, after an answer or a walk-through.
    int autoRead() const { return autoRead_; }

    // The walk-through's part: it saves the check boxes' values, and at its end has read the
    // time aloud and leaves the button at つぎ.
    void saveOptions(int minuteDial, int hint);
    void noteTimeRead() { autoRead_ = 1; }
    void finishExplanation();

signals:
    void buttonTextChanged(const QString& text);
    void messageChanged(const QString& text);
    void talliesChanged(int right, int wrong);
    void marked(int slot, Mark mark);

private:
    ui::Task<> ask();
    void setStep(QuizStep step, const QString& buttonText);
    void markSlot(Mark mark);

    QuizActions actions_;
    RandomSource& random_;
    QuizStep step_ = QuizStep::AskFirst;
    int questionNo_ = 0;
    Level level_ = Level::Easy;
    int questionMinutes_ = 0;
    int rightCount_ = 0;
    int wrongCount_ = 0;
    int savedMinuteDial_ = 0;
    int savedHint_ = 0;
    int autoRead_ = 0;
    bool explaining_ = false;
};

} // namespace quiz
