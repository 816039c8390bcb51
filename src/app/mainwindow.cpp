// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow.h"

#include "accessibility.h"
#include "accessibilityannouncer.h"
#include "accessibilityevents.h"
#include "accessiblenames.h"
#include "boxaccessible.h"
#include "colourdialog.h"
#include "covering.h"
#include "fixedwindow.h"
#include "localtime.h"
#include "objectnames.h"
#include "pictures.h"
#include "shownstates.h"
#include "versionwindow.h"

#include "clockface/handgrip.h"
#include "clockface/hands.h"
#include "clockface/hint.h"
#include "modes/modes.h"
#include "quiz/explanation.h"
#include "speech/desktopspeech.h"
#include "speech/readaloud.h"
#include "speech/speak.h"
#include "timeentry/animation.h"
#include "timeentry/handsetting.h"
#include "timeentry/rules.h"
#include "timeentry/spinners.h"
#include "timeentry/stepping.h"
#include "ui/checkvalue.h"
#include "ui/fonts.h"
#include "ui/optiongroup.h"
#include "ui/surface.h"
#include "ui/surfacelabel.h"
#include "ui/surfaceline.h"
#include "ui/widgetlabel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

// What a screen reader says of a window that has just come up takes about this long.
constexpr std::chrono::milliseconds startGreetingDelay{1500};

// Passes on pointers only, so the parts refer to the window's own labels. Designated initialisers
// must follow the order of the struct's fields, here and in the functions below.
clockface::DialParts dialParts(const MainWindowControls& c) {
    return {
        .dotTemplate = c.dotTemplate,
        .numeralTemplate = c.numeralTemplate,
        .minuteLabelTemplate = c.minuteLabelTemplate,
        .rim = c.rim,
        .hourUnit = c.hourUnitLabel,
        .minuteUnit = c.minuteUnitLabel,
    };
}

ui::TimeBoxes readoutOf(const MainWindowControls& c) {
    return {ui::TimeBox(c.hourBox), ui::TimeBox(c.minuteBox), ui::TimeBox(c.secondBox)};
}

// What the mode switch and the live clock work on.
modes::ModeControls modeControlsOf(const MainWindowControls& c, const ui::TimeBoxes& time) {
    return {
        .timer = c.liveClockTimer,
        .secondHand = c.secondHand,
        .scoreFrame = c.scoreFrame,
        .time = time,
        .answerHourBox = c.answerHourBox,
        .answerMinuteBox = c.answerMinuteBox,
        .answerSpinners = {c.answerHourSpinners.up, c.answerHourSpinners.down,
                           c.answerMinuteSpinners.up, c.answerMinuteSpinners.down},
        .quizButton = c.quizButton,
        .message = c.messageLabel,
        .cover = c.titlePanel,
        .digitalClock = c.digitalClockCheck,
        .stepSize = c.stepSizeGroup,
    };
}

// The answer boxes are wrapped as TimeBox here, while modeControlsOf hands over the same two as
// plain line edits.
quiz::ExplanationControls explanationControlsOf(const MainWindowControls& c,
                                                const ui::TimeBoxes& time) {
    return {
        .time = time,
        .answerHour = ui::TimeBox(c.answerHourBox),
        .answerMinute = ui::TimeBox(c.answerMinuteBox),
        .minuteDial = c.minuteDialCheck,
        .hint = c.hintCheck,
        .hourHand = c.hourHand,
        .minuteHand = c.minuteHand,
    };
}

} // namespace

// Read ten times a second in clock mode: formatted by hand from the C library's local time,
// which reads the time zone once, where QTime would look at it on every call.
QString MainWindow::systemTimeOfDay() {
    // The precise clock, as Qt's own: time() may lag a few milliseconds behind it at a second's
    // turn.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm local = localTimeOf(now);
    char text[9];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return QString::fromLatin1(text, 8);
}

MainWindow::MainWindow(TimeOfDay timeOfDay, std::unique_ptr<speech::SpeechPlatform> speech,
                       std::unique_ptr<quiz::RandomSource> random, ui::Scheduler* scheduler)
    : QMainWindow(nullptr, fixedWindowFlags)
    , ownScheduler_(scheduler ? nullptr : std::make_unique<ui::Scheduler>())
    , scheduler_(scheduler ? *scheduler : *ownScheduler_)
    , timeOfDay_(std::move(timeOfDay))
    , speech_(speech ? std::move(speech)
                     : speech::desktopSpeechPlatform(
                           [this](const QObject* target) { return target == c_.exitButton; }))
    , random_(random ? std::move(random) : std::make_unique<quiz::ClockSeededRandom>())
    , c_(createControls(this))
    , time_(readoutOf(c_))
    , modeControls_(modeControlsOf(c_, time_))
    , dial_(dialParts(c_))
    , quiz_(quizActions(), *random_)
    , handRun_(handRun())
    , explanationControls_(explanationControlsOf(c_, time_))
    , explanationActions_(explanationActions())
    , operations_(scheduler_) {
    setObjectName(objectNames::mainWindow);
    setWindowTitle(QStringLiteral("ミルトカ"));
    setWindowIcon(applicationIcon());
    describeBoxes(c_);
    announcer_ = announceChanges(c_.messageLabel);
    new AccessibleEventFilter(
        this, [this](const QWidget* control) { return c_.covering->isExposed(control); });
    pinInPlace(this);
    connectTimeEntry();
    connectHands();
    for (QLineEdit* box : {c_.hourBox, c_.minuteBox, c_.answerHourBox, c_.answerMinuteBox})
        announceValues(box);
    new ShownStates(this);
    connectOptions();
    showQuiz();
    startUp();
    placeOnScreen();
}

MainWindow::~MainWindow() {
    operations_.stop();
    delete versionWindow_;
}

MainWindowControls MainWindow::createControls(MainWindow* window) {
    // Before any control exists: a screen reader already running asks for them at once.
    installAccessibility();
    ui::installFontSubstitutes();
    const QFont font = ui::pointFont(ui::proportionalGothic, 9);
    window->setFont(font);
    // The window's font is the program's too: the drop-down menus, windows of their own, and
    // Qt's dialogs take it, and every text box is first laid out in it, inside its constructor,
    // rather than in the desktop's font, which would load two more fonts at start-up for nothing.
    QApplication::setFont(font);
    return createMainWindowControls(window);
}

quiz::QuizActions MainWindow::quizActions() {
    return {
        .speak = [this](const std::u16string& text) { speak(text); },
        .animateOn = [this] { return state_.animateOn; },
        .animateToQuestion =
            [this] {
                focusAnswer();
                return runHandsToQuestion();
            },
        .showQuestion =
            [this](int hour, int minute) {
                focusAnswer();
                time_.hour.write(hour);
                time_.minute.write(minute);
                setHands();
                announce(handsPlace());
            },
        .answerBoxes =
            [this] {
                return quiz::AnswerBoxes{
                    .hour = c_.hourBox->text(),
                    .minute = c_.minuteBox->text(),
                    .answerHour = c_.answerHourBox->text(),
                    .answerMinute = c_.answerMinuteBox->text(),
                };
            },
        .readTimeAloud = [this] { readTimeAloud(); },
        .explainAnswer = [this] { return walkThroughAnswer(); },
        .restoreOptions =
            [this](int minuteDial, int hint) {
                ui::setCheckValue(c_.minuteDialCheck, minuteDial);
                ui::setCheckValue(c_.hintCheck, hint);
            },
        .selectPracticeMode = [this] { endQuiz(); },
    };
}

// The quiz's button, message, tallies and marks show its state.
void MainWindow::showQuiz() {
    connect(&quiz_, &quiz::QuizGame::buttonTextChanged, this, [this](const QString& text) {
        c_.quizButton->setText(text);
        tellNewCaption(c_.quizButton);
    });
    connect(&quiz_, &quiz::QuizGame::messageChanged, this,
            [this](const QString& text) { c_.messageLabel->setCaption(text); });
    connect(&quiz_, &quiz::QuizGame::talliesChanged, this, [this](int right, int wrong) {
        c_.rightTally->setCaption(QString::number(right));
        c_.wrongTally->setCaption(QString::number(wrong));
        c_.rightTally->setAccessibleName(tallyName(quiz::Mark::Right, right));
        c_.wrongTally->setAccessibleName(tallyName(quiz::Mark::Wrong, wrong));
    });
    connect(&quiz_, &quiz::QuizGame::marked, this, [this](int slot, quiz::Mark mark) {
        const QLabel* picture = mark == quiz::Mark::Right ? c_.rightMark : c_.wrongMark;
        QLabel* answerSlot = c_.answerSlots[std::size_t(slot)];
        answerSlot->setPixmap(picture->pixmap());
        answerSlot->setAccessibleName(answerSlotName(slot + 1, mark));
    });
    connect(c_.quizButton, &QPushButton::clicked, this,
            [this] { operations_.start(quiz_.press()); });
}

// Once a question is posed the pupil's answer goes next, and the quiz button is about to be
// disabled for the run of the hands: the focus goes to the answer's hour box, not to whatever
// Tab would reach after the button, with its text selected, as Tab leaves it, so that the
// hour typed replaces the last answer's.
void MainWindow::focusAnswer() {
    c_.answerHourBox->setFocus(Qt::OtherFocusReason);
    c_.answerHourBox->selectAll();
}

void MainWindow::placeOnScreen() {
    // The client area below the menu bar opens at (140, 215) and keeps its size.
    const int menuHeight = menuBar()->sizeHint().height();
    // With a menu bar 25 pixels high, the window's top goes to 190 and its height grows by 25,
    // which leaves the surface at 215. The size hint is used because the window has not been shown
    // yet, so the menu bar's actual height may not be settled.
    const QSize client = c_.surface->size();
    setFixedSize(client.width(), client.height() + menuHeight);
    setGeometry(140, 215 - menuHeight, client.width(), client.height() + menuHeight);
}

void MainWindow::connectTimeEntry() {
    timeentry::attachHourRule(c_.hourBox, [this] { drawHint(); });
    timeentry::attachMinuteRule(c_.minuteBox);
    timeentry::attachHourRule(c_.answerHourBox, [this] { drawHint(); });
    timeentry::attachMinuteRule(c_.answerMinuteBox);

    const auto connectSpinners = [this](const Spinners& spinners, QLineEdit* box,
                                        const timeentry::Spinner& up,
                                        const timeentry::Spinner& down) {
        for (const auto& [button, step] :
             {std::pair{spinners.up, &up}, std::pair{spinners.down, &down}})
            // (clang 14 cannot capture a structured binding by name.)
            connect(button, &QPushButton::clicked, this, [this, box, step = step] {
                timeentry::spin(ui::TimeBox(box), *step);
                setHands();
                tellMoved(box);
            });
    };
    connectSpinners(c_.hourSpinners, c_.hourBox, timeentry::hourUp, timeentry::hourDown);
    connectSpinners(c_.minuteSpinners, c_.minuteBox, timeentry::minuteUp, timeentry::minuteDown);
    connectSpinners(c_.answerHourSpinners, c_.answerHourBox, timeentry::hourUp,
                    timeentry::hourDown);
    connectSpinners(c_.answerMinuteSpinners, c_.answerMinuteBox, timeentry::minuteUp,
                    timeentry::minuteDown);

    connect(c_.forwardButton, &QPushButton::clicked, this, &MainWindow::stepForward);
    connect(c_.backButton, &QPushButton::clicked, this, [this] {
        timeentry::stepBack(time_, state_.stepMinutes);
        setHands();
        announce(handsTime());
    });
    connect(c_.forwardButton, &QPushButton::clicked, this, [this] { announce(handsTime()); });
    connect(c_.stepSizeGroup, &ui::OptionGroup::clicked, this, &MainWindow::chooseStepSize);
    connect(c_.animationAction, &QAction::triggered, this, &MainWindow::setAnimation);
}

// In practice mode the child may also turn the hands themselves; the boxes follow through their
// rules, as they follow ▲▼, and a screen reader hears the time once the hand is let go.
void MainWindow::connectHands() {
    auto* grip = new clockface::HandGrip(
        c_.surface, {.hour = c_.hourHand, .minute = c_.minuteHand}, time_,
        [this] { return handsCanBeTaken(); }, [this] { return int(state_.stepMinutes); });
    connect(grip, &clockface::HandGrip::turned, this,
            [this](clockface::Hand hand, clockface::HandSetting setting) {
                if (hand == clockface::Hand::Minute)
                    timeentry::setMinuteByHand(time_, setting.value, setting.hoursCarried);
                else
                    timeentry::setHourByHand(time_, setting.value);
                setHands();
            });
    connect(grip, &clockface::HandGrip::released, this, [this](bool turned) {
        if (turned)
            announce(handsTime());
    });
}

// Not in clock mode, whose clock sets them, nor in the quiz, whose question they show; nor
// during the run of the hands, which disables the mode frame while it lasts.
bool MainWindow::handsCanBeTaken() const {
    return c_.modeOptions[modes::Practice]->isChecked() && c_.modeFrame->isEnabled();
}

void MainWindow::connectOptions() {
    connect(c_.minuteDialCheck, ui::checkValueChanged, this,
            [this] { dial_.showMinuteDial(ui::checkValue(c_.minuteDialCheck)); });
    connect(c_.hintCheck, ui::checkValueChanged, this, &MainWindow::showHint);
    connect(c_.digitalClockCheck, ui::checkValueChanged, this, &MainWindow::showDigitalClock);
    connect(c_.modeGroup, &ui::OptionGroup::clicked, this, &MainWindow::switchMode);
    connect(c_.liveClockTimer, &QTimer::timeout, this, &MainWindow::updateLiveClock);
    connect(c_.readButton, &QPushButton::clicked, this, &MainWindow::readTimeAloud);
    connect(c_.exitButton, &QPushButton::clicked, this, &MainWindow::endProgram);
    connect(c_.colourAction, &QAction::triggered, this,
            [this] { operations_.start(changeColour()); });
    for (int i = 0; i < int(c_.levelActions.size()); ++i)
        connect(c_.levelActions[i], &QAction::triggered, this, [this, i] { chooseLevel(i); });
    connect(c_.versionAction, &QAction::triggered, this, &MainWindow::showVersion);
}

void MainWindow::setHands() {
    if (const std::optional<HandsPosition> placed =
            handsPosition(time_.hour.value(), time_.minute.value()))
        hands_ = *placed;
    clockface::placeHands(
        clockface::handEnds(time_.hour.value(), time_.minute.value(), time_.second.value()),
        c_.hourHand, c_.minuteHand, c_.secondHand);
}

void MainWindow::drawHint() {
    clockface::drawHint(*c_.surface, time_.hour, state_.hintOn);
}

timeentry::HandRun MainWindow::handRun() {
    return {
        .time = time_,
        .quizButton = c_.quizButton,
        .modeFrame = c_.modeFrame,
        .stepForward = [this] { stepForward(); },
    };
}

void MainWindow::animateToQuestion() {
    operations_.start(runHandsToQuestion());
}

// The screen reader hears the question once the hands have arrived: a prompt told at the start
// would be lost among what the run makes it say, and where the hands point is known only then.
ui::Task<> MainWindow::runHandsToQuestion() {
    const Announcer::Hold held = announcer_->hold();
    co_await timeentry::animateToQuestion(handRun_, quiz_.questionMinutes());
    announce(handsPlace());
}

void MainWindow::announce(const QString& text) {
    announcer_->announce(text);
}

// A spinner pressed from the keyboard or the mouse tells what it has set; one pressed by a
// box's ↑ or ↓ leaves that to the box, which has the focus and tells its new value itself.
void MainWindow::tellMoved(QLineEdit* box) {
    if (box->hasFocus())
        return;
    if (box == c_.hourBox || box == c_.minuteBox)
        announce(handsTime());
    else
        announce(answerValue(box->accessibleName(), ui::TimeBox(box).value()));
}

void MainWindow::tellExplanation(quiz::ExplanationStep step) {
    switch (step) {
    case quiz::ExplanationStep::ShortHand:
        announce(lookAtHand(true, hands_));
        break;
    case quiz::ExplanationStep::HourAnswered:
        tellMoved(c_.answerHourBox);
        break;
    case quiz::ExplanationStep::LongHand:
        announce(lookAtHand(false, hands_));
        break;
    case quiz::ExplanationStep::MinuteAnswered:
        tellMoved(c_.answerMinuteBox);
        announce(handsTime());
        break;
    }
}

// The quiz's last press: practice mode, with the focus on its option, which the screen reader
// then reads, after it has been told that the quiz is over.
void MainWindow::endQuiz() {
    c_.modeGroup->select(modes::Practice);
    c_.modeOptions[modes::Practice]->setFocus(Qt::OtherFocusReason);
    announce(QStringLiteral("もんだいは おわり。れんしゅう モード"));
}

// Shared by the forward button and the hand animation, so both advance by the chosen step and keep
// the hands in line with the boxes.
void MainWindow::stepForward() {
    timeentry::stepForward(time_, state_.stepMinutes);
    setHands();
}

// Hour and minute go over as the text in the boxes, in UTF-16. Whether the minute counts as zero
// is asked of the box and passed separately.
void MainWindow::readTimeAloud() {
    speech::readTimeAloud(*speech_, time_.hour.text().toStdU16String(),
                          time_.minute.text().toStdU16String(), time_.minute.readsAsZero());
}

void MainWindow::speak(const std::u16string& text) {
    speech::speak(*speech_, text);
}

quiz::ExplanationActions MainWindow::explanationActions() {
    const auto dialElement = [](ui::SurfaceLabel* label, int index) {
        return index >= 1 && index <= 12 ? label : nullptr;
    };
    return {
        .speak = [this](const std::u16string& text) { speak(text); },
        .tell = [this](quiz::ExplanationStep step) { tellExplanation(step); },
        .numeral = [=, this](int k) { return dialElement(dial_.numeral(k), k); },
        .minuteLabel = [=, this](int k) { return dialElement(dial_.minuteLabel(k), k); },
        .setHintOn = [this](bool on) { state_.hintOn = on; },
        .clearDrawing = [this] { c_.surface->clearDrawing(); },
        .drawHint = [this] { drawHint(); },
        .readTimeAloud = [this] { readTimeAloud(); },
    };
}

void MainWindow::explainAnswer() {
    operations_.start(walkThroughAnswer());
}

ui::Task<> MainWindow::walkThroughAnswer() {
    return quiz::explainAnswer(explanationControls_, explanationActions_, quiz_);
}

// Only the value 1 turns the hint on; any other turns it off. The flag is set before drawHint
// because drawHint passes it on. Turning off clears everything drawn on the surface.
void MainWindow::showHint() {
    if (ui::checkValue(c_.hintCheck) == 1) {
        state_.hintOn = true;
        drawHint();
    } else {
        state_.hintOn = false;
        c_.surface->clearDrawing();
    }
}

void MainWindow::switchMode(int index) {
    modes::switchMode(modeControls_, index, state_.liveHour, timeOfDay_);
    // What lies beneath the hands that move is painted once and copied from then on: in clock
    // mode only the second hand moves from one second to the next, in the others the hour and
    // minute hands step together.
    c_.surface->cacheBelow(index == modes::Clock ? c_.secondHand : c_.hourHand);
}

// Ticks and mode switches both take the time from timeOfDay_, so the source given to the
// constructor serves them alike. liveHour is kept in state_ from one tick to the next.
void MainWindow::updateLiveClock() {
    modes::liveClockTick(modeControls_, state_.liveHour, timeOfDay_, [this] { setHands(); });
}

// The panel is a cover over the readout: ticking the box hides the panel and uncovers the boxes,
// which keep their contents either way.
void MainWindow::showDigitalClock() {
    c_.titlePanel->setVisible(ui::checkValue(c_.digitalClockCheck) != 1);
}

// Index 0 means steps of 1 minute and index 1 steps of 5; any other index leaves the step as it
// was.
void MainWindow::chooseStepSize(int index) {
    if (index == 0)
        state_.stepMinutes = 1;
    else if (index == 1)
        state_.stepMinutes = 5;
}

void MainWindow::setAnimation(bool checked) {
    state_.animateOn = checked;
}

void MainWindow::endProgram() {
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    operations_.stop();
    scheduler_.endProgram();
    emit programEnded();
}

// Sets every check mark, not just the new one. Clicking a checkable action flips its own mark, so
// choosing the current level again would otherwise leave no level marked. index must be a valid
// quiz::Level.
void MainWindow::chooseLevel(int index) {
    quiz_.setLevel(quiz::Level(index));
    for (int i = 0; i < int(c_.levelActions.size()); ++i)
        c_.levelActions[i]->setChecked(i == index);
}

ui::Task<> MainWindow::changeColour() {
    if (const std::optional<QColor> colour = co_await c_.colourDialog->choose(this))
        paintBackgroundGroup(*colour);
}

void MainWindow::showVersion() {
    if (!versionWindow_)
        versionWindow_ = new VersionWindow;
    // Not show(), which in a browser makes a top-level window fill the page.
    versionWindow_->setVisible(true);
    versionWindow_->raise();
    versionWindow_->activateWindow();
}

// Once the window first has the keyboard, and the screen reader has read its title and the
// control with the focus: the mode, and the time the face shows.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || greeted_)
        return;
    greeted_ = true;
    QTimer::singleShot(startGreetingDelay, this, [this] {
        const bool quiz = c_.modeOptions[modes::Quiz]->isChecked();
        for (const QRadioButton* option : c_.modeOptions)
            if (option->isChecked())
                announce(option->accessibleName());
        announce(quiz ? handsPlace() : QStringLiteral("とけいは ") + handsTime());
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Long operations in progress stop with the window. Another window still open (the version
    // window) keeps the program going until it is closed.
    operations_.stop();
    event->accept();
    if (ui::lastWindowClosing(this))
        scheduler_.endProgram();
}
