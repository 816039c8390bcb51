/*
 * Builds the main window and joins its controls to the clock face, time entry, quiz and speech
 * code. The constructor creates the controls first, then connects them, runs start-up and fixes
 * the window's place. After that, signals drive everything: handlers change the time boxes or
 * state_, then have the hands or the hint redrawn from them. The rules themselves live in free
 * functions and in the quiz, which receive controls and callbacks rather than the window. state_
 * is shared between the handlers and those callbacks.
 */
#include "form1.h"

#include "colourdialog.h"
#include "fixedwindow.h"
#include "frmver.h"
#include "pictures.h"

#include "clockface/hands.h"
#include "clockface/hint.h"
#include "quiz/explanation.h"
#include "quiz/modes.h"
#include "speech/desktopspeech.h"
#include "speech/readaloud.h"
#include "speech/speak.h"
#include "timeentry/animation.h"
#include "timeentry/rules.h"
#include "timeentry/spinners.h"
#include "timeentry/stepping.h"
#include "ui/checkvalue.h"
#include "ui/fonts.h"
#include "ui/optiongroup.h"
#include "ui/pause.h"
#include "ui/surface.h"
#include "ui/surfacelabel.h"
#include "ui/surfaceline.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTime>
#include <QTimer>

namespace {

// The values fill DialParts by position, so their order has to follow its fields.
clockface::DialParts dialParts(const Form1Controls& c) {
    return {c.suuji2Template, c.suujiTemplate, c.suuji1Template, c.Shape1, c.Label3, c.Label4};
}

} // namespace

QString Form1::systemTimeOfDay() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

// The predicate given to the desktop speech platform reads c_, which is built after speech_, so it
// must not be called until the controls exist. Signals are connected before startUp, so changes
// made there already reach the handlers.
Form1::Form1(TimeOfDay timeOfDay, std::unique_ptr<speech::SpeechPlatform> speech,
             std::unique_ptr<quiz::RandomSource> random)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , timeOfDay_(std::move(timeOfDay))
    , speech_(speech ? std::move(speech)
                     : speech::desktopSpeechPlatform(
                           [this](const QObject* target) { return target == c_.Command1; }))
    , random_(random ? std::move(random) : std::make_unique<quiz::ClockSeededRandom>())
    , c_(createControls(this))
    , dial_(dialParts(c_))
    , quiz_(createQuiz()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ミルトカ"));
    setWindowIcon(applicationIcon());
    // Has to come before the window is first shown: on X11 the request goes out from a filter on
    // the Show event.
    pinInPlace(this);
    connectTimeEntry();
    connectOptions();
    startUp();
    placeOnScreen();
}

// A version window left open when the program ends goes with it.
Form1::~Form1() {
    // The version window has no parent to delete it. versionWindow_ turns null if that window is
    // already gone, and deleting null does nothing.
    delete versionWindow_;
}

// Static because it runs while the members are still being built: only the QMainWindow part of the
// window can be relied on here. The font substitutes are installed before the first font is
// chosen.
Form1Controls Form1::createControls(Form1* window) {
    ui::installFontSubstitutes();
    window->setFont(ui::pointFont(ui::proportionalGothic, 9));
    return createForm1Controls(window);
}

// Reads c_ and dereferences random_, so both must be initialised before quiz_. The callbacks
// capture this and are meant for use while the window lives.
quiz::QuizGame Form1::createQuiz() {
    const quiz::QuizControls controls{c_.Command11, c_.Label6, c_.Label7, c_.Label8,
                                      c_.ImaMark,   c_.Text1,  c_.Text2,  c_.Text4,
                                      c_.Text5,     c_.Check1, c_.Check2};
    const quiz::QuizActions actions{
        [this](const std::u16string& text) { Speak(text); },
        [this] { return state_.animateOn; },
        [this] { AnimateToQuestion(); },
        [this] { SetHands(); },
        [this] { ReadTimeAloud(); },
        [this] { ExplainAnswer(); },
        [this] { c_.Option1Group->select(0); },
    };
    return quiz::QuizGame(controls, actions, state_.quiz, *random_);
}

// Uses the menu bar's size hint because its real height is not settled before the window is laid
// out.
void Form1::placeOnScreen() {
    // The client area below the menu bar opens at (140, 215) and keeps its size.
    const int menuHeight = menuBar()->sizeHint().height();
    const QSize client = c_.surface->size();
    setFixedSize(client.width(), client.height() + menuHeight);
    // With a menu bar 22 high the window's top goes to 193, which puts the client area at 215.
    setGeometry(140, 215 - menuHeight, client.width(), client.height() + menuHeight);
}

void Form1::connectTimeEntry() {
    // Only the hour boxes get DrawHint, as the hint depends on the hour and not on the minute. It
    // reads Text1 whichever of the two boxes changed.
    timeentry::attachHourRule(c_.Text1, [this] { DrawHint(); });
    timeentry::attachMinuteRule(c_.Text2);
    timeentry::attachHourRule(c_.Text4, [this] { DrawHint(); });
    timeentry::attachMinuteRule(c_.Text5);

    // Buttons 0 and 1 serve Text1 and Text2, buttons 2 and 3 serve Text4 and Text5; even ones
    // count up, odd ones down. For i = 3 the hour button therefore lowers Text4. SetHands does not
    // read that second pair, so spinning it leaves the time on the face as it was.
    for (int i = 0; i < 4; ++i) {
        QLineEdit* hourBox = i < 2 ? c_.Text1 : c_.Text4;
        QLineEdit* minuteBox = i < 2 ? c_.Text2 : c_.Text5;
        const bool up = i % 2 == 0;
        connect(c_.Command7[i], &QPushButton::clicked, this, [this, hourBox, up] {
            timeentry::spin(*hourBox, up ? timeentry::hourUp : timeentry::hourDown);
            SetHands();
        });
        connect(c_.Command8[i], &QPushButton::clicked, this, [this, minuteBox, up] {
            timeentry::spin(*minuteBox, up ? timeentry::minuteUp : timeentry::minuteDown);
            SetHands();
        });
    }

    connect(c_.Command3, &QPushButton::clicked, this, &Form1::stepForward);
    connect(c_.Command4, &QPushButton::clicked, this, [this] {
        timeentry::StepBack(*c_.Text1, *c_.Text2, state_.stepMinutes);
        SetHands();
    });
    connect(c_.Option3Group, &ui::OptionGroup::clicked, this, &Form1::stepSizeClicked);
    connect(c_.mnuAni, &QAction::triggered, this, &Form1::animationClicked);
}

void Form1::connectOptions() {
    // stateChanged also fires when code sets a check box, so the dial, the hint and the readout
    // follow such changes as well as clicks.
    connect(c_.Check1, &QCheckBox::stateChanged, this,
            [this] { dial_.showMinuteDial(ui::checkValue(c_.Check1)); });
    connect(c_.Check2, &QCheckBox::stateChanged, this, &Form1::hintClicked);
    connect(c_.Check3, &QCheckBox::stateChanged, this, &Form1::digitalClockClicked);
    connect(c_.Option1Group, &ui::OptionGroup::clicked, this, &Form1::modeClicked);
    connect(c_.Timer1, &QTimer::timeout, this, &Form1::liveClockTicked);
    connect(c_.Command10, &QPushButton::clicked, this, &Form1::ReadTimeAloud);
    connect(c_.Command1, &QPushButton::clicked, this, &Form1::exitClicked);
    connect(c_.mnuco, &QAction::triggered, this, &Form1::changeColour);
    // i is captured by value, so each menu entry keeps its own level index after the loop has
    // ended.
    for (int i = 0; i < int(c_.mnuL.size()); ++i)
        connect(c_.mnuL[i], &QAction::triggered, this, [this, i] { levelClicked(i); });
    connect(c_.Command11, &QPushButton::clicked, this, [this] { quiz_.press(); });
    connect(c_.mnuvar, &QAction::triggered, this, &Form1::showVersion);
}

// Reads the texts as they stand, so it has to be called after the boxes are altered, as the
// spinners and step buttons do.
void Form1::SetHands() {
    clockface::placeHands(clockface::handEnds(c_.Text1->text(), c_.Text2->text(), c_.Text3->text()),
                          c_.Ji, c_.Hun, c_.Byou);
}

void Form1::DrawHint() {
    clockface::DrawHint(*c_.surface, *c_.Text1, state_.hintOn);
}

// Each step goes through stepForward, so boxes and hands move together. The stop test reads
// closed_ anew at each call, which lets a window closed during the run end it.
void Form1::AnimateToQuestion() {
    const timeentry::HandRun run{
        c_.Text1,
        c_.Text2,
        c_.Command11,
        c_.Frame3,
        [this] { stepForward(); },
        [this] { return closed_ || ui::programEnding(); },
    };
    timeentry::AnimateToQuestion(run, state_.quiz.questionMinutes);
}

void Form1::stepForward() {
    timeentry::StepForward(*c_.Text1, *c_.Text2, state_.stepMinutes);
    SetHands();
}

void Form1::ReadTimeAloud() {
    speech::ReadTimeAloud(*speech_, c_.Text1->text().toStdU16String(),
                          c_.Text2->text().toStdU16String());
}

void Form1::Speak(const std::u16string& text) {
    speech::Speak(*speech_, text);
}

void Form1::ExplainAnswer() {
    // Gives null for positions off the dial, such as 0 or 13, whatever label was passed in.
    const auto dialElement = [](ui::SurfaceLabel* label, int index) {
        return index >= 1 && index <= 12 ? label : nullptr;
    };
    const quiz::ExplanationControls controls{c_.Text1,  c_.Text2, c_.Text4, c_.Text5,    c_.Check1,
                                             c_.Check2, c_.Ji,    c_.Hun,   c_.Command11};
    // The two dial callbacks copy dialElement through their [=] capture, so they do not depend on
    // this function's local. The hint flag has its own setter because DrawHint draws according to
    // state_.hintOn.
    const quiz::ExplanationActions actions{
        [this](const std::u16string& text) { Speak(text); },
        [=, this](int k) { return dialElement(dial_.numeral(k), k); },
        [=, this](int k) { return dialElement(dial_.minuteLabel(k), k); },
        [this](bool on) { state_.hintOn = on; },
        [this] { c_.surface->clearDrawing(); },
        [this] { DrawHint(); },
        [this] { ReadTimeAloud(); },
    };
    quiz::ExplainAnswer(controls, actions, state_.quiz);
}

// The flag is set before DrawHint, which passes it on; the other way round the hint would be drawn
// by the old value.
void Form1::hintClicked() {
    if (ui::checkValue(c_.Check2) == 1) {
        state_.hintOn = true;
        DrawHint();
    } else {
        state_.hintOn = false;
        c_.surface->clearDrawing();
    }
}

// Filled by position, so the order has to match ModeControls. The four spinners picked out are the
// ones that connectTimeEntry ties to Text4 and Text5.
quiz::ModeControls Form1::modeControls() const {
    return {c_.Timer1,
            c_.Byou,
            c_.Frame4,
            c_.Text1,
            c_.Text2,
            c_.Text3,
            c_.Text4,
            c_.Text5,
            {c_.Command7[2], c_.Command7[3], c_.Command8[2], c_.Command8[3]},
            c_.Command11,
            c_.Label6,
            c_.Picture1,
            c_.Check3,
            c_.Option3Group};
}

// Shares state_.liveHour and timeOfDay_ with liveClockTicked, so a time source passed to the
// constructor serves both.
void Form1::modeClicked(int index) {
    quiz::switchMode(modeControls(), index, state_.liveHour, timeOfDay_);
}

void Form1::liveClockTicked() {
    quiz::liveClockTick(modeControls(), state_.liveHour, timeOfDay_, [this] { SetHands(); });
}

// Inverted on purpose of the check: Picture1 is hidden while Check3 is ticked and shown otherwise.
void Form1::digitalClockClicked() {
    c_.Picture1->setVisible(ui::checkValue(c_.Check3) != 1);
}

// An index other than 0 or 1 leaves the step size as it is.
void Form1::stepSizeClicked(int index) {
    if (index == 0)
        state_.stepMinutes = 1;
    else if (index == 1)
        state_.stepMinutes = 5;
}

void Form1::animationClicked(bool checked) {
    state_.animateOn = checked;
}

// Goes through all top-level windows because the version window is not a child of this one. Hiding
// sends no close event, so closed_ stays as it was; the animation's stop test therefore asks
// ui::programEnding() too.
void Form1::exitClicked() {
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    ui::endProgram();
}

// Clicking a checkable entry toggles it before triggered arrives, so a second click on the current
// level would untick it. Setting every mark afresh leaves exactly the chosen one ticked.
// setChecked does not emit triggered, so this does not call itself.
void Form1::levelClicked(int index) {
    state_.quiz.levelCode = quiz::QuizGame::levelCodeOf(index);
    for (int i = 0; i < int(c_.mnuL.size()); ++i)
        c_.mnuL[i]->setChecked(i == index);
}

// Cancel yields no colour, and the background then stays as it is.
void Form1::changeColour() {
    if (const std::optional<QColor> colour = c_.CommonDialog1->choose(this))
        paintBackgroundGroup(*colour);
}

// Makes the version window on the first request, and again if the earlier one has been destroyed
// and the pointer is null. Otherwise the same window is reused, and raising and activating it
// brings it forward when it is already open behind another.
void Form1::showVersion() {
    if (!versionWindow_)
        versionWindow_ = new FrmVer;
    versionWindow_->show();
    versionWindow_->raise();
    versionWindow_->activateWindow();
}

void Form1::closeEvent(QCloseEvent* event) {
    // Long operations in progress stop with the window. Another window still open (the version
    // window) keeps the program going until it is closed.
    closed_ = true;
    event->accept();
    ui::endProgramIfLastWindow(this);
}
