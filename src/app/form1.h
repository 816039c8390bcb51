#pragma once

#include "form1controls.h"
#include "formstate.h"

#include "clockface/dial.h"
#include "quiz/modes.h"
#include "speech/speechplatform.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

// The main window: the clock face, the readout, the option panels and the menus. It arranges
// the controls, runs start-up before it is first shown, and connects the controls to the
// clock face and time entry rules.
class Form1 : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(int hintOn READ hintOn)
    Q_PROPERTY(int stepMinutes READ stepMinutes)
    Q_PROPERTY(int liveHour READ liveHour)
    Q_PROPERTY(int questionMinutes READ questionMinutes)
    Q_PROPERTY(int quizState READ quizState)
    Q_PROPERTY(int questionNo READ questionNo)
    Q_PROPERTY(int levelCode READ levelCode)
    Q_PROPERTY(int savedMinuteDial READ savedMinuteDial)
    Q_PROPERTY(int savedHint READ savedHint)
    Q_PROPERTY(int autoRead READ autoRead)
    Q_PROPERTY(int animateOn READ animateOn)

public:
    // The time of day as eight characters, "hh:mm:ss" with hours 00 to 23.
    using TimeOfDay = std::function<QString()>;
    static QString systemTimeOfDay();

    // Without a speech platform, the desktop's own is used.
    explicit Form1(TimeOfDay timeOfDay = systemTimeOfDay,
                   std::unique_ptr<speech::SpeechPlatform> speech = nullptr);
    ~Form1() override;

    const Form1Controls& controls() const { return c_; }
    const clockface::Dial& dial() const { return dial_; }

    // Places the hands from the time boxes.
    void SetHands();
    // Redraws the hour hint sector for the displayed hour, while the hint is on.
    void DrawHint();
    // Runs the hands minute by minute to the question's time.
    void AnimateToQuestion();
    // Speaks the displayed time through the speech program; never fails toward the caller.
    void ReadTimeAloud();
    // The question's time as hour × 60 + minute, set when a question is posed.
    void setQuestionMinutes(int minutes) { state_.questionMinutes = qint16(minutes); }

    int hintOn() const { return designBoolean(state_.hintOn); }
    int stepMinutes() const { return state_.stepMinutes; }
    int liveHour() const { return state_.liveHour; }
    int questionMinutes() const { return state_.questionMinutes; }
    int quizState() const { return state_.quizState; }
    int questionNo() const { return state_.questionNo; }
    int levelCode() const { return state_.levelCode; }
    int savedMinuteDial() const { return state_.savedMinuteDial; }
    int savedHint() const { return state_.savedHint; }
    int autoRead() const { return state_.autoRead; }
    int animateOn() const { return designBoolean(state_.animateOn); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's default font comes first: controls without a font of their own take it.
    static Form1Controls createControls(Form1* window);
    void placeOnScreen();
    void connectTimeEntry();
    void connectOptions();
    void startUp();
    void paintBackgroundGroup(const QColor& colour);
    void hintClicked();
    void digitalClockClicked();
    quiz::ModeControls modeControls() const;
    void modeClicked(int index);
    void liveClockTicked();
    void stepSizeClicked(int index);
    void animationClicked(bool checked);
    void exitClicked();
    void levelClicked(int index);
    void changeColour();
    void showVersion();

    TimeOfDay timeOfDay_;
    std::unique_ptr<speech::SpeechPlatform> speech_;
    Form1Controls c_;
    clockface::Dial dial_;
    FormState state_;
    bool closed_ = false;
    QPointer<QWidget> versionWindow_;
};
