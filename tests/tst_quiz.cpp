// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawingcheck.h"
#include "fakepauseclock.h"
#include "fakespeechplatform.h"
#include "scriptedrandom.h"
#include "waitingways.h"

#include "app/mainwindow.h"
#include "app/objectnames.h"
#include "ui/surface.h"
#include "ui/surfacelabel.h"
#include "ui/surfaceline.h"
#include "ui/widgetlabel.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <deque>

// Plays the quiz through the real main window by clicking its quiz button and reads the outcome
// off labels, boxes, tallies and the state number. init() builds a window in quiz mode around a
// fake pause clock, a recording speech platform and scripted random draws, so a question is chosen
// by setting random->values before the press that asks it. press() also runs the started operation
// to its end, which the checks rely on. The state is 1 after a question, 0 after a right answer, 2
// after a wrong one, 4 after the walk-through and 3 after the tenth answer.
class QuizTest : public QObject {
    Q_OBJECT

private slots:
    // Every case runs once with each way of waiting.
    void initTestCase_data() { addWaitingRows(); }
    void init();
    void cleanup();

    void firstPressPosesQuestion();
    void animationOffWritesBoxesAtOnce();
    void levels_data();
    void levels();
    void rightAnswer();
    void wrongMinuteIsWrong();
    void typedAnswerIsJudgedRight();
    void scoreAfterTenAnswers_data();
    void scoreAfterTenAnswers();
    void finishedQuizReturnsToPractice();
    void explanationWalksThroughHourThenMinute();
    void explanationAtMasterLevelFlashesHandOnly();
    void pressDuringExplanationDoesNothing();
    void nextPressAfterExplanationRestoresCheckBoxes();
    void quizGoesOnWhereItWasLeft();

private:
    const MainWindowControls& c() const { return form->controls(); }
    // A press, and whatever it starts run to its end.
    void press() {
        // A click only starts an operation that may still be pausing, so the scheduler is run
        // until it is done; checks made right after the click could see a half-finished question
        // or walk-through.
        c().quizButton->click();
        finishOperations(*scheduler);
    }
    // Fills the boxes by setText, past the keyboard; the caller still has to press() for the
    // answer to be judged.
    void answer(const QString& hour, const QString& minute) {
        c().answerHourBox->setText(hour);
        c().answerMinuteBox->setText(minute);
    }
    // Copies the time the window shows, so it is right whatever was drawn; a test that must prove
    // which time was drawn compares the boxes with fixed text instead.
    void answerRight() { answer(c().hourBox->text(), c().minuteBox->text()); }
    // Option 2 is quiz mode and option 0, used below, practice mode. Coming back to quiz mode does
    // not start the quiz over.
    void enterQuiz() { c().modeOptions[2]->click(); }
    // アニメーションひょうじ unticked from its menu: questions are written at once.
    void turnAnimationOff() { c().animationAction->trigger(); }

    // Ordered by dependence: the scheduler is given a plain pointer to the clock and the window
    // one to the scheduler, so the window has to be destroyed first and the clock last.
    std::unique_ptr<FakePauseClock> clock;
    std::unique_ptr<ui::Scheduler> scheduler;
    // Owned by the window: this pointer and the next go stale at form.reset(), until init() sets
    // them for the next case.
    FakeSpeechPlatform* speech = nullptr;
    ScriptedRandom* random = nullptr;
    std::unique_ptr<MainWindow> form;
};

void QuizTest::init() {
    // Qt forgets this at the end of a test function, so it is set anew for each one; the pattern
    // matches any text, so a single warning fails the case.
    QTest::failOnWarning(QRegularExpression(".*"));
    QFETCH_GLOBAL(ui::Waiting, waiting);
    clock = std::make_unique<FakePauseClock>();
    scheduler = std::make_unique<ui::Scheduler>(waiting, clock.get());
    auto fakeSpeech = std::make_unique<FakeSpeechPlatform>();
    auto scripted = std::make_unique<ScriptedRandom>();
    // Taken before the moves below, which leave the local owners empty.
    speech = fakeSpeech.get();
    random = scripted.get();
    // The window reads a fixed 10:30, the time the hands start from when the first question is
    // animated.
    form =
        std::make_unique<MainWindow>([] { return QStringLiteral("10:30:00"); },
                                     std::move(fakeSpeech), std::move(scripted), scheduler.get());
    enterQuiz();
}

void QuizTest::cleanup() {
    // The window goes first since it was given the scheduler's address, then the scheduler, which
    // was given the clock's.
    form.reset();
    scheduler.reset();
    clock.reset();
}

void QuizTest::firstPressPosesQuestion() {
    QCOMPARE(c().quizButton->text(), QString("はじめる"));
    // The first draw picks the hour and the second the minute; at the starting level 0.3 gives
    // minute 00.
    random->values = {hourDraw(2), 0.3};
    press();
    QCOMPARE(speech->spoken, QStringList({"時計を読んでみよう。\\"}));
    QCOMPARE(c().messageLabel->caption(), QString("いまなんじ？"));
    QCOMPARE(c().quizButton->text(), QString("かいとう"));
    QCOMPARE(form->quizState(), 1);
    QCOMPARE(form->questionMinutes(), 2 * 60);
    QCOMPARE(random->reseeds, 1);
    // From 10:30 to 02:00 minute by minute.
    QCOMPARE(clock->waits, 210);
    QCOMPARE(c().hourBox->text(), QString("02"));
    QCOMPARE(c().minuteBox->text(), QString("00"));
    QVERIFY(c().quizButton->isEnabled());
}

void QuizTest::animationOffWritesBoxesAtOnce() {
    turnAnimationOff();
    random->values = {hourDraw(7), 0.0};
    press();
    // Not one pause: the boxes and the hand jump straight to the time.
    QCOMPARE(clock->waits, 0);
    QCOMPARE(c().hourBox->text(), QString("07"));
    QCOMPARE(c().minuteBox->text(), QString("00"));
    // Angle 0 points right and y grows downward, so 270 turns the hand up to 12 and each hour adds
    // 30. For 7 that is 480 degrees, the same as 120, with sine 0.866: 3000 + 1212 = 4212.
    // Rounding absorbs the floating-point rest.
    QCOMPARE(qRound(c().hourHand->y2()),
             qRound(3000 + 1400 * std::sin(qDegreesToRadians(7 * 30.0 + 270))));
}

void QuizTest::levels_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<double>("draw");
    QTest::addColumn<QString>("minute");
    QTest::newRow("easy") << 0 << 0.99 << "00";
    QTest::newRow("normal, low") << 1 << 0.49 << "00";
    QTest::newRow("normal, high") << 1 << 0.5 << "30";
    QTest::newRow("hard, entry 1") << 2 << 0.0 << "00";
    QTest::newRow("hard, entry 2") << 2 << 1.0 / 13 << "30";
    QTest::newRow("hard, entry 8") << 2 << 7.5 / 13 << "30";
    QTest::newRow("hard, entry 13") << 2 << 0.999 << "55";
    QTest::newRow("master, lowest") << 3 << 0.0 << "00";
    QTest::newRow("master, 37") << 3 << 37.5 / 60 << "37";
    QTest::newRow("master, highest") << 3 << 0.9999 << "59";
}

void QuizTest::levels() {
    QFETCH(int, item);
    QFETCH(double, draw);
    QFETCH(QString, minute);
    turnAnimationOff();
    // The level has to be set before the press, as it decides how the minute draw is read.
    c().levelActions[item]->trigger();
    random->values = {hourDraw(12), draw};
    press();
    QCOMPARE(c().hourBox->text(), QString("12"));
    QCOMPARE(c().minuteBox->text(), minute);
}

void QuizTest::rightAnswer() {
    random->values = {hourDraw(3), 0.0};
    press();
    answerRight();
    // The question has already spoken, so both records are emptied to leave just what the judging
    // does.
    speech->calls.clear();
    speech->spoken.clear();
    press();
    // The verdict comes first, then the time as the read button speaks it: the phrase, without
    // minutes for 00, and the empty text.
    QCOMPARE(speech->spoken, QStringList({"正解です。\\", "03時\\", ""}));
    // The first lookup belongs to the verdict; the speech window is activated after it, for the
    // reading.
    QCOMPARE(speech->calls.first(), QString("find Quibrane"));
    QVERIFY(speech->calls.contains("activate Quibrane"));
    QCOMPARE(c().messageLabel->caption(), QString("○せいかい"));
    QCOMPARE(c().rightTally->caption(), QString("1"));
    QCOMPARE(c().wrongTally->caption(), QString("0"));
    QCOMPARE(c().quizButton->text(), QString("つぎ"));
    QCOMPARE(form->quizState(), 0);
    QCOMPARE(form->autoRead(), 1);
    QCOMPARE(form->questionNo(), 1);
    // Slots fill from 0, so after one answer slot 1 still has no picture.
    QCOMPARE(c().answerSlots[0]->pixmap().toImage(), c().rightMark->pixmap().toImage());
    QVERIFY(c().answerSlots[1]->pixmap().isNull());
}

// The child types the answer instead of spinning it: 0 3 into the hour, 0 0 into the minute.
void QuizTest::typedAnswerIsJudgedRight() {
    random->values = {hourDraw(3), 0.0};
    press();
    // Setting the focus takes effect at once only in a window that is shown.
    form->show();
    for (const auto& [box, keys] :
         {std::pair{c().answerHourBox, "03"}, std::pair{c().answerMinuteBox, "00"}}) {
        box->setFocus();
        // Selected so that the keys replace the text in the box rather than add to it.
        box->selectAll();
        QTest::keyClicks(box, keys);
    }
    QCOMPARE(c().answerHourBox->text(), QString("03"));
    press();
    QCOMPARE(c().messageLabel->caption(), QString("○せいかい"));
    QCOMPARE(c().rightTally->caption(), QString("1"));
}

void QuizTest::wrongMinuteIsWrong() {
    c().levelActions[3]->trigger();
    // At the master level 20.5 / 60 draws minute 20. The answer below has the hour right and the
    // minute one too high, so being close does not count.
    random->values = {hourDraw(3), 20.5 / 60};
    press();
    answer("03", "21");
    speech->spoken.clear();
    press();
    // Only the verdict is spoken; the time itself is left to the walk-through.
    QCOMPARE(speech->spoken, QStringList({"間違いです。\\"}));
    QCOMPARE(c().messageLabel->caption(), QString("×まちがい"));
    QCOMPARE(c().wrongTally->caption(), QString("1"));
    QCOMPARE(c().answerSlots[0]->pixmap().toImage(), c().wrongMark->pixmap().toImage());
    QCOMPARE(c().quizButton->text(), QString("せつめい"));
    QCOMPARE(form->quizState(), 2);
}

// Ten points for a right answer, written with at least two digits, so none right reads 00.
void QuizTest::scoreAfterTenAnswers_data() {
    QTest::addColumn<int>("rightAnswers");
    QTest::addColumn<QString>("score");
    QTest::newRow("none right") << 0 << "00てんです。";
    QTest::newRow("seven right") << 7 << "70てんです。";
    QTest::newRow("all right") << 10 << "100てんです。";
}

// Wrong answers are followed by their walk-through, except the tenth.
void QuizTest::scoreAfterTenAnswers() {
    QFETCH(int, rightAnswers);
    QFETCH(QString, score);
    turnAnimationOff();
    for (int question = 0; question < 10; ++question) {
        // Hours 1 to 10 in turn, at minute 00.
        random->values = {hourDraw(question % 12 + 1), 0.0};
        press();
        // 99 is no hour or minute, so that answer is wrong whatever was drawn.
        if (question < rightAnswers)
            answerRight();
        else
            answer("99", "99");
        press();
        // The tenth answer ends the quiz even when it is wrong. Before that, a wrong answer needs
        // one more press here, or the first press of the next round would explain instead of ask.
        if (question < 9 && question >= rightAnswers) {
            QCOMPARE(form->quizState(), 2);
            press(); // the walk-through
            QCOMPARE(form->quizState(), 4);
        }
    }
    QCOMPARE(c().messageLabel->caption(), score);
    QCOMPARE(c().quizButton->text(), QString("おわり"));
    QCOMPARE(form->quizState(), 3);
    QCOMPARE(form->questionNo(), 10);
    QCOMPARE(c().rightTally->caption(), QString::number(rightAnswers));
    QCOMPARE(c().wrongTally->caption(), QString::number(10 - rightAnswers));
    // The right answers came first: with seven right, slots 0 to 6 hold the right mark and 7 to 9
    // the wrong one.
    for (int slot = 0; slot < 10; ++slot)
        QCOMPARE(c().answerSlots[slot]->pixmap().toImage(),
                 (slot < rightAnswers ? c().rightMark : c().wrongMark)->pixmap().toImage());
}

// Once the tenth answer is judged, a press only switches to practice mode. State, tallies and
// marks are kept, so entering quiz mode again shows the old result, and the next press leaves it
// again.
void QuizTest::finishedQuizReturnsToPractice() {
    turnAnimationOff();
    for (int question = 0; question < 10; ++question) {
        random->values = {hourDraw(5), 0.0};
        press();
        answerRight();
        press();
    }
    press();
    QVERIFY(c().modeOptions[0]->isChecked());
    QVERIFY(c().scoreFrame->isHidden());
    QCOMPARE(form->quizState(), 3);
    enterQuiz();
    QCOMPARE(c().rightTally->caption(), QString("10"));
    QVERIFY(!c().answerSlots[9]->pixmap().isNull());
    press();
    QVERIFY(c().modeOptions[0]->isChecked());
}

// What the face shows at each of the fourteen pauses of the walk-through.
void QuizTest::explanationWalksThroughHourThenMinute() {
    turnAnimationOff();
    random->values = {hourDraw(3), 0.0};
    press();
    answer("04", "00");
    press();
    QCOMPARE(form->quizState(), 2);

    const clockface::Dial& dial = form->dial();
    QStringList seen;
    // Called at each pause from inside the press below. It lists what is hidden in a fixed order,
    // so that a pause becomes one string to compare. For 03:00 the hour is numeral 3, and minute 0
    // is numeral 12 together with the minute label 00.
    clock->onWait = [&](int) {
        QStringList hidden;
        if (!dial.numeral(3)->isVisible())
            hidden << "3";
        if (!dial.numeral(12)->isVisible())
            hidden << "12";
        if (!dial.minuteLabel(12)->isVisible())
            hidden << "00";
        if (!c().hourHand->isVisible())
            hidden << "hour hand";
        if (!c().minuteHand->isVisible())
            hidden << "minute hand";
        // The hint counts as hidden when nothing is drawn on the surface.
        if (drawingIsEmpty(*c().surface))
            hidden << "hint";
        seen << (hidden.isEmpty() ? "all" : hidden.join('+'));
    };
    speech->spoken.clear();
    press();

    const QString hourOff = "3+hour hand+hint", minuteOff = "12+00+minute hand";
    // Each half takes seven pauses and blinks three times. The two "all" in a row are the end of
    // the hour's half and the start of the minute's. The hint goes out with the hour hand and
    // stays on while the minute hand blinks.
    QCOMPARE(seen, QStringList({"all", hourOff, "all", hourOff, "all", hourOff, "all", "all",
                                minuteOff, "all", minuteOff, "all", minuteOff, "all"}));
    // The wrong 04 has been replaced by the right hour.
    QCOMPARE(c().answerHourBox->text(), QString("03"));
    QCOMPARE(c().answerMinuteBox->text(), QString("00"));
    QCOMPARE(speech->spoken, QStringList({"短い針を注目してください。\\",
                                          "長い針を注目してください。\\", "03時\\", ""}));
    QCOMPARE(c().quizButton->text(), QString("つぎ"));
    QCOMPARE(form->quizState(), 4);
    // Both boxes are left ticked, while the saved values keep the 0 from before the walk-through;
    // the next question restores from those.
    QVERIFY(c().minuteDialCheck->isChecked());
    QVERIFY(c().hintCheck->isChecked());
    QCOMPARE(form->savedMinuteDial(), 0);
    QCOMPARE(form->savedHint(), 0);
    QCOMPARE(form->autoRead(), 1);
    QCOMPARE(c().messageLabel->caption(), QString("×まちがい"));
}

// Presses in the middle of the walk-through, as an impatient child would: one walk-through,
// each text once, and the check boxes come back as they were.
void QuizTest::pressDuringExplanationDoesNothing() {
    turnAnimationOff();
    random->values = {hourDraw(3), 0.0};
    press();
    answer("04", "00");
    press();
    clock->onWait = [&](int wait) {
        // One press in the hour's half and one in the minute's. A bare click, since press() would
        // run the operations to their end from inside one of them.
        if (wait == 3 || wait == 9)
            c().quizButton->click();
    };
    speech->spoken.clear();
    press();
    // A question without animation takes no pause, so all fourteen belong to a single
    // walk-through; a second one would add its own.
    QCOMPARE(clock->waits, 14);
    QCOMPARE(speech->spoken, QStringList({"短い針を注目してください。\\",
                                          "長い針を注目してください。\\", "03時\\", ""}));
    QCOMPARE(form->quizState(), 4);
    // A save made once the boxes were ticked would have stored 1 and 1, and the next question
    // would then leave them ticked.
    QCOMPARE(form->savedMinuteDial(), 0);
    QCOMPARE(form->savedHint(), 0);

    clock->onWait = nullptr;
    random->values = {hourDraw(5), 0.0};
    press();
    QVERIFY(!c().minuteDialCheck->isChecked());
    QVERIFY(!c().hintCheck->isChecked());
}

// At 10:37 the minute hand points between 7 and 8, so no numeral or minute label blinks with it.
// Numeral 10 belongs to the hour and is left out of the count, which must stay 0 over the whole
// walk-through, while the minute hand is hidden at three pauses.
void QuizTest::explanationAtMasterLevelFlashesHandOnly() {
    turnAnimationOff();
    c().levelActions[3]->trigger();
    random->values = {hourDraw(10), 37.5 / 60};
    press();
    answer("10", "00");
    press();
    const clockface::Dial& dial = form->dial();
    int labelsHidden = 0, handHidden = 0;
    clock->onWait = [&](int) {
        for (int k = 1; k <= 12; ++k)
            labelsHidden +=
                k != 10 && (!dial.numeral(k)->isVisible() || !dial.minuteLabel(k)->isVisible());
        handHidden += !c().minuteHand->isVisible();
    };
    press();
    QCOMPARE(labelsHidden, 0);
    QCOMPARE(handHidden, 3);
    QCOMPARE(c().answerMinuteBox->text(), QString("37"));
}

// Starts with the two boxes set differently, 1 and 0, so that swapping them or restoring both to
// one value would show. The walk-through ticks both.
void QuizTest::nextPressAfterExplanationRestoresCheckBoxes() {
    turnAnimationOff();
    c().minuteDialCheck->click(); // the minute dial on, the hint off
    random->values = {hourDraw(6), 0.0};
    press();
    answer("01", "00");
    press();
    // The press before this one judged the answer as wrong; this one runs the walk-through.
    press();
    QVERIFY(c().minuteDialCheck->isChecked() && c().hintCheck->isChecked());
    // Leaving quiz mode keeps them as the walk-through left them.
    c().modeOptions[0]->click();
    enterQuiz();
    QVERIFY(c().hintCheck->isChecked());
    random->values = {hourDraw(8), 0.0};
    speech->spoken.clear();
    // The restoring waits for this press: neither leaving quiz mode nor coming back did it.
    press();
    QVERIFY(c().minuteDialCheck->isChecked());
    QVERIFY(!c().hintCheck->isChecked());
    // The window's own flag has to follow the check box.
    QCOMPARE(form->property("hintOn").toInt(), 0);
    // Restoring the boxes speaks nothing; the question's text is the only one.
    QCOMPARE(speech->spoken, QStringList({"時計を読んでみよう。\\"}));
    QCOMPARE(c().hourBox->text(), QString("08"));
    QCOMPARE(form->quizState(), 1);
}

void QuizTest::quizGoesOnWhereItWasLeft() {
    turnAnimationOff();
    random->values = {hourDraw(9), 0.0};
    press();
    // Leaves with the question still open.
    c().modeOptions[0]->click();
    // Moved in practice mode: the judging compares with what is shown now.
    c().forwardButton->click();
    enterQuiz();
    // On return the message is no longer the question's いまなんじ？, but the button still takes an
    // answer.
    QCOMPARE(c().messageLabel->caption(), QString("もんだい"));
    QCOMPARE(c().quizButton->text(), QString("かいとう"));
    // One step forward from 09:00 shows 09:01, which is now the right answer although 09:00 was
    // drawn.
    answer("09", "01");
    press();
    QCOMPARE(c().messageLabel->caption(), QString("○せいかい"));
}

// Widgets need a full QApplication, which this main creates. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(QuizTest)
#include "tst_quiz.moc"
