// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "accessiblenames.h"
#include "formstate.h"
#include "mainwindowcontrols.h"

#include "clockface/dial.h"
#include "modes/modes.h"
#include "quiz/explanation.h"
#include "quiz/quizgame.h"
#include "speech/speechplatform.h"
#include "timeentry/animation.h"
#include "ui/operations.h"
#include "ui/scheduler.h"
#include "ui/timebox.h"

#include <QMainWindow>
#include <QPointer>

class Announcer;
class QLineEdit;

#include <functional>
#include <memory>

// The main window: the clock face, the readout, the option panels and the menus. It arranges
// the controls, runs start-up before it is first shown, and connects the controls to the
// clock face and time entry rules.
class MainWindow : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(int hintOn READ hintOnValue)
    Q_PROPERTY(int stepMinutes READ stepMinutes)
    Q_PROPERTY(int liveHour READ liveHour)
    Q_PROPERTY(int questionMinutes READ questionMinutes)
    Q_PROPERTY(int quizState READ quizState)
    Q_PROPERTY(int questionNo READ questionNo)
    Q_PROPERTY(int levelCode READ levelCode)
    Q_PROPERTY(int savedMinuteDial READ savedMinuteDial)
    Q_PROPERTY(int savedHint READ savedHint)
    Q_PROPERTY(int autoRead READ autoRead)
    Q_PROPERTY(int animateOn READ animateOnValue)

public:
    // The time of day as eight characters, "hh:mm:ss" with hours 00 to 23.
    using TimeOfDay = std::function<QString()>;
    static QString systemTimeOfDay();

    // Without a speech platform, the desktop's own is used; without a random source, one
    // reseeded from the system clock; without a scheduler, one of its own that waits the
    // platform's way in real time. A scheduler given outlives the window.
    explicit MainWindow(TimeOfDay timeOfDay = systemTimeOfDay,
                        std::unique_ptr<speech::SpeechPlatform> speech = nullptr,
                        std::unique_ptr<quiz::RandomSource> random = nullptr,
                        ui::Scheduler* scheduler = nullptr);
    // Ends the operations still waiting, while everything they use is there, and closes a
    // version window left open.
    ~MainWindow() override;

    const MainWindowControls& controls() const { return c_; }
    const clockface::Dial& dial() const { return dial_; }

    // Places the hands from the time boxes.
    void setHands();
    // The time the hands show, as a screen reader reads it: "3じ 5ふん".
    QString handsTime() const { return faceTime(hands_); }
    // Where the hands point, as a screen reader reads it in the quiz: "みじかい はりは 3と 4の
    // あいだ、ながい はりは 6".
    QString handsPlace() const { return ::handsPlace(hands_); }
    // Has a screen reader say the text, with whatever else this turn of the event loop
    // announces, once the turn is over (and once the run of the hands has ended).
    void announce(const QString& text);
    // Redraws the hour hint sector for the displayed hour, while the hint is on.
    void drawHint();
    // Runs the hands minute by minute to the question's time. Waiting nested, as on the
    // desktop, it returns when the run has ended.
    void animateToQuestion();
    // Speaks the displayed time through the speech program; never fails toward the caller.
    void readTimeAloud();
    // The question's time as hour × 60 + minute, set when a question is posed.
    void setQuestionMinutes(int minutes) { quiz_.setQuestionMinutes(minutes); }
    // Hands a text to the speech program; the quiz goes on whatever comes of it.
    void speak(const std::u16string& text);
    // The walk-through after a wrong answer; it returns when it has ended, as the run does.
    void explainAnswer();

    bool hintOn() const { return state_.hintOn; }
    int stepMinutes() const { return state_.stepMinutes; }
    int liveHour() const { return state_.liveHour; }
    int questionMinutes() const { return quiz_.questionMinutes(); }
    int quizState() const { return int(quiz_.step()); }
    int questionNo() const { return quiz_.questionNo(); }
    int levelCode() const { return quiz::levelCode(quiz_.level()); }
    int savedMinuteDial() const { return quiz_.savedMinuteDial(); }
    int savedHint() const { return quiz_.savedHint(); }
    int autoRead() const { return quiz_.autoRead(); }
    const quiz::QuizGame& quiz() const { return quiz_; }
    bool animateOn() const { return state_.animateOn; }

signals:
    // おわる has ended the program: its windows are hidden and its event loops left. (A page,
    // whose loop goes on, says so.)
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The truth values as tools outside the program read the properties: True is -1, all bits
    // set, and False 0.
    int hintOnValue() const { return state_.hintOn ? -1 : 0; }
    int animateOnValue() const { return state_.animateOn ? -1 : 0; }
    // The window's default font comes first: controls without a font of their own take it.
    static MainWindowControls createControls(MainWindow* window);
    void placeOnScreen();
    void connectTimeEntry();
    void connectHands();
    bool handsCanBeTaken() const;
    void connectOptions();
    void startUp();
    void paintBackgroundGroup(const QColor& colour);
    void showHint();
    void showDigitalClock();
    void switchMode(int index);
    void updateLiveClock();
    void stepForward();
    void chooseStepSize(int index);
    void setAnimation(bool checked);
    void endProgram();
    void chooseLevel(int index);
    ui::Task<> changeColour();
    void showVersion();

    ui::Task<> runHandsToQuestion();
    ui::Task<> walkThroughAnswer();
    quiz::QuizActions quizActions();
    timeentry::HandRun handRun();
    quiz::ExplanationActions explanationActions();
    void showQuiz();
    void focusAnswer();
    void tellMoved(QLineEdit* box);
    void tellExplanation(quiz::ExplanationStep step);
    void endQuiz();

    std::unique_ptr<ui::Scheduler> ownScheduler_;
    ui::Scheduler& scheduler_;
    TimeOfDay timeOfDay_;
    std::unique_ptr<speech::SpeechPlatform> speech_;
    std::unique_ptr<quiz::RandomSource> random_;
    MainWindowControls c_;
    const ui::TimeBoxes time_; // the readout's hour, minute and second
    const modes::ModeControls modeControls_;
    clockface::Dial dial_;
    FormState state_;
    quiz::QuizGame quiz_;
    const timeentry::HandRun handRun_;
    const quiz::ExplanationControls explanationControls_;
    const quiz::ExplanationActions explanationActions_;
    QPointer<QWidget> versionWindow_;
    Announcer* announcer_ = nullptr;
    HandsPosition hands_{12, 0};
    bool greeted_ = false; // the screen reader has been told the mode and the time
    ui::Operations operations_;
};
