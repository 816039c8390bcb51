#pragma once

#include "quizstate.h"

#include <QPixmap>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class SurfaceLabel;
class WidgetLabel;
} // namespace ui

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

struct QuizControls {
    QPushButton* quizButton;
    ui::SurfaceLabel* message;
    ui::WidgetLabel* rightTally;
    ui::WidgetLabel* wrongTally;
    std::array<QLabel*, 12> marks;
    QLineEdit* hourBox;
    QLineEdit* minuteBox;
    QLineEdit* answerHourBox;
    QLineEdit* answerMinuteBox;
    QCheckBox* minuteDial;
    QCheckBox* hint;
};

// What the quiz asks of the rest of the window.
struct QuizActions {
    std::function<void(const std::u16string&)> speak; // failures are the bridge's affair
    std::function<bool()> animateOn;
    std::function<void()> animateToQuestion;
    std::function<void()> setHands;
    std::function<void()> readTimeAloud;
    std::function<void()> explainAnswer;
    std::function<void()> selectPracticeMode;
};

// The ten-question quiz, driven by the one quiz button: each press acts on quizState.
class QuizGame {
public:
    QuizGame(const QuizControls& controls, const QuizActions& actions, QuizState& state,
             RandomSource& random);

    // The quiz button. While the walk-through after a wrong answer runs (its pauses handle the
    // window's events, this press among them), a further press does nothing.
    void press();
    void poseQuestion();
    void judgeAnswer();

    // The level menu: items 0 to 3 set the codes 0, 2, 13 and 4.
    static qint16 levelCodeOf(int item);

private:
    void askQuestion();
    void markSlot(const QLabel* picture);

    QuizControls c_;
    QuizActions actions_;
    QuizState& state_;
    RandomSource& random_;
    bool explaining_ = false;
};

} // namespace quiz
