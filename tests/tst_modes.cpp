// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browserlimits.h"

#include "app/mainwindow.h"

#include "ui/checkvalue.h"
#include "ui/optiongroup.h"
#include "ui/surface.h"
#include "ui/surfacelabel.h"
#include "ui/surfaceline.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// A window whose clock reads whatever `now` holds at the moment it is asked.
class ModesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each row. Qt Test drops the warning rule when a test ends, so it
    // is set again here; the pattern matches any text, so one warning fails the test.
    void init() {
        QTest::failOnWarning(QRegularExpression(".*"));
        now = "10:00:00";
        // The lambda captures this and reads the member at each call, so a test moves the time
        // just by assigning to now. That is set first, in case the window asks while it is being
        // built.
        form = std::make_unique<MainWindow>([this] { return now; });
    }
    void cleanup() { form.reset(); }

    void tickFillsBoxesAndHands_data();
    void tickFillsBoxesAndHands();
    void clockFaceAfterTicksAsFreshlyStarted();
    void leavingClockModeStopsClock();
    void quizModeShowsQuizControls();
    void quizModeWithReadoutAlreadyUncovered();
    void leavingQuizModeKeepsReadoutUncovered();
    void quizControlsCoverPracticeControls();
    void leavingQuizModeFromQuizButtonSelectsNoText();

private:
    // Valid only between init and cleanup, while form holds a window.
    const MainWindowControls& c() const { return form->controls(); }
    // Index 0 is practice, 1 is the clock and 2 is the quiz. It goes through the radio button, so
    // the window reacts as it does to a user's click.
    void selectMode(int mode) { c().modeOptions[mode]->click(); }

    // Declared before form so that it outlives the window, whose clock function reads it.
    QString now;
    std::unique_ptr<MainWindow> form;
};

// The timer's tick in the window: the hour box's rule makes the tick's 00 into 12, and the
// second hand follows the seconds. The tick's own table: tst_modes_library.
void ModesTest::tickFillsBoxesAndHands_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<int>("liveHour");
    // The box and liveHour part ways at midnight: hour 00 shows as 12 but counts as 0. In the
    // other row 23 comes down to 11 for both.
    QTest::newRow("00:35:12, hour 12 by the rule") << "00:35:12"
                                                   << "12" << 0;
    QTest::newRow("23:59:30, second hand down") << "23:59:30"
                                                << "11" << 11;
}

void ModesTest::tickFillsBoxesAndHands() {
    SKIP_IN_BROWSER(WAITS_FOR_TIMER);
    QFETCH(QString, time);
    QFETCH(QString, hour);
    QFETCH(int, liveHour);
    selectMode(1);
    now = time;
    QSignalSpy ticks(c().liveClockTimer, &QTimer::timeout);
    // Runs the event loop until the timer has fired, for at most a second. Only then do the boxes
    // hold the time set above instead of the 10:00:00 the window started with.
    QVERIFY(ticks.wait(1000));
    QCOMPARE(c().hourBox->text(), hour);
    // The expected texts are cut from the time itself: "00:35:12" gives "35" at position 3 and
    // "12" at the end.
    QCOMPARE(c().minuteBox->text(), time.mid(3, 2));
    QCOMPARE(c().secondBox->text(), time.right(2));
    QCOMPARE(form->liveHour(), liveHour);
    // The second hand points at the seconds: 30 s is straight down.
    if (time.endsWith(":30"))
        QCOMPARE(qRound(c().secondHand->y2()), 4700);
}

// In clock mode the face is copied from beneath the second hand; the hour and minute hands that
// move at a new minute must still show as in a window started at that time.
void ModesTest::clockFaceAfterTicksAsFreshlyStarted() {
    SKIP_IN_BROWSER(WAITS_FOR_TIMER);
    QSignalSpy ticks(c().liveClockTimer, &QTimer::timeout);
    selectMode(1);
    // The last second of a minute, the new minute when the hour and minute hands move, and the
    // second after it, when a trace of the old hands could still be left in the copied face.
    for (const char* time : {"10:29:59", "10:30:00", "10:30:01"}) {
        now = time;
        QVERIFY(ticks.wait(1000));
        const QImage afterTicks = c().surface->grab().toImage();

        // A new window for each time, with a clock fixed at it, has no earlier hand positions to
        // leave behind. Its picture is therefore the reference for a pixel-by-pixel comparison.
        MainWindow fresh([time] { return QString(time); });
        fresh.controls().modeOptions[1]->click();
        QSignalSpy freshTicks(fresh.controls().liveClockTimer, &QTimer::timeout);
        QVERIFY(freshTicks.wait(1000));
        QCOMPARE(afterTicks, fresh.controls().surface->grab().toImage());
    }
}

void ModesTest::leavingClockModeStopsClock() {
    SKIP_IN_BROWSER(WAITS_FOR_TIMER);
    selectMode(1);
    now = "04:10:20";
    QSignalSpy ticks(c().liveClockTimer, &QTimer::timeout);
    QVERIFY(ticks.wait(1000));
    // Kept from the tick at 04:10:20; the hand must still be there after clock mode is left.
    const double hourEnd = c().hourHand->x2();
    selectMode(0);
    QVERIFY(!c().liveClockTimer->isActive());
    QVERIFY(!c().secondHand->isVisible());
    // Far enough from 04:10 that a late tick would move the hour hand and change the box to 08.
    // The wait below gives a timer that is still running the chance to do so.
    now = "08:50:00";
    QTest::qWait(250);
    QCOMPARE(c().hourHand->x2(), hourEnd);
    QCOMPARE(c().hourBox->text(), QString("04"));
}

void ModesTest::quizModeShowsQuizControls() {
    // Starts from the 5-minute step, so the return to 1 at the end is a real change made by
    // entering the quiz.
    c().stepSizeOptions[1]->click();
    QCOMPARE(form->stepMinutes(), 5);
    selectMode(2);
    QVERIFY(!c().liveClockTimer->isActive());
    QVERIFY(!c().secondHand->isVisible());
    // Asks isHidden and not isVisible because the window is never shown in this test, and a child
    // widget of an unshown window does not count as visible.
    for (QWidget* shown : std::initializer_list<QWidget*>{
             c().scoreFrame, c().answerHourBox, c().answerMinuteBox, c().answerHourSpinners.up,
             c().answerHourSpinners.down, c().answerMinuteSpinners.up,
             c().answerMinuteSpinners.down, c().quizButton})
        QVERIFY2(!shown->isHidden(), qPrintable(shown->objectName()));
    QVERIFY(c().messageLabel->isVisible());
    QCOMPARE(c().messageLabel->caption(), QString("もんだい"));
    QVERIFY(c().titlePanel->isHidden());
    // The quiz ticks the box and also locks it, so the readout cannot be covered again while the
    // quiz is on.
    QVERIFY(c().digitalClockCheck->isChecked());
    QVERIFY(!c().digitalClockCheck->isEnabled());
    QVERIFY(c().stepSizeOptions[0]->isChecked());
    QCOMPARE(form->stepMinutes(), 1);
}

void ModesTest::quizModeWithReadoutAlreadyUncovered() {
    c().digitalClockCheck->click();
    // Attached after the click, so it counts only what the mode change emits. The box is already
    // ticked, so entering the quiz must not report a change.
    QSignalSpy clicks(c().digitalClockCheck, ui::checkValueChanged);
    selectMode(2);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(c().titlePanel->isHidden());
}

// Leaving the quiz unlocks the box but does not restore its earlier state: it stays ticked and the
// title panel stays hidden.
void ModesTest::leavingQuizModeKeepsReadoutUncovered() {
    selectMode(2);
    selectMode(0);
    QVERIFY(c().digitalClockCheck->isEnabled());
    QVERIFY(c().digitalClockCheck->isChecked());
    QVERIFY(c().titlePanel->isHidden());
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             c().scoreFrame, c().answerHourBox, c().answerMinuteBox, c().answerHourSpinners.up,
             c().answerMinuteSpinners.down, c().quizButton})
        QVERIFY(hidden->isHidden());
    QVERIFY(!c().messageLabel->isVisible());
}

void ModesTest::quizControlsCoverPracticeControls() {
    SKIP_IN_BROWSER(WAITS_FOR_WINDOW);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    selectMode(2);
    // Finds which direct child of the surface lies on top at the widget's centre. childAt returns
    // the innermost widget there, such as one inside a frame, so the loop climbs to the surface's
    // own child; it gives null where there is none. Hidden widgets are passed over, which is why
    // the window has to be shown.
    const auto topAt = [this](QWidget* widget) {
        QWidget* top = c().surface->childAt(widget->mapTo(c().surface, widget->rect().center()));
        while (top && top->parentWidget() != c().surface)
            top = top->parentWidget();
        return top;
    };
    // Two practice buttons lie under the score frame, while the hour box and the minute spinner
    // are each covered by their answer counterpart.
    QCOMPARE(topAt(c().forwardButton), c().scoreFrame);
    QCOMPARE(topAt(c().readButton), c().scoreFrame);
    QCOMPARE(topAt(c().hourBox), c().answerHourBox);
    QCOMPARE(topAt(c().minuteSpinners.up), c().answerMinuteSpinners.up);
}

// おわり returns to practice mode from the quiz button, which hides with the focus on it.
void ModesTest::leavingQuizModeFromQuizButtonSelectsNoText() {
    form->show();
    // Waits for an active window, not just an exposed one, because hasFocus is true only in the
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    selectMode(2);
    c().quizButton->setFocus();
    // Guards the starting point: without the focus on the button, hiding it would move nothing and
    // the test would prove nothing.
    QVERIFY(c().quizButton->hasFocus());
    // Hiding the focused button makes Qt pass the focus along the tab order, and a line edit that
    // receives it that way selects its whole text. None of the four boxes may end up so.
    c().modeGroup->select(0);
    for (QLineEdit* box : {c().hourBox, c().minuteBox, c().answerHourBox, c().answerMinuteBox})
        QVERIFY2(!box->hasSelectedText(), qPrintable(box->objectName()));
}

QTEST_MAIN(ModesTest)
#include "tst_modes.moc"
