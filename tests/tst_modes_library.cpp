// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modes/modes.h"
#include "ui/optiongroup.h"
#include "ui/surface.h"
#include "ui/surfacelabel.h"
#include "ui/surfaceline.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The controls the modes switch, bare: no window, no rules on the boxes.
struct ModeWidgets {
    // Members are destroyed in reverse order, so window has to stay the first one. The widgets
    // below then go before it and take themselves off its list of children; declared after them,
    // window would try to delete members that were not made with new.
    QWidget window;
    ui::Surface surface{&window};
    ui::SurfaceLine secondHand{&surface, QStringLiteral("Byou")};
    ui::SurfaceLabel message{&surface, QStringLiteral("Label1")};
    QTimer timer;
    QGroupBox scoreFrame{&window};
    QLineEdit hour{&window}, minute{&window}, second{&window};
    QLineEdit answerHour{&window}, answerMinute{&window};
    QPushButton spinners[4]{QPushButton(&window), QPushButton(&window), QPushButton(&window),
                            QPushButton(&window)};
    QPushButton quizButton{&window};
    QFrame cover{&window};
    QCheckBox digitalClock{&window};
    QRadioButton oneMinute{&window}, fiveMinutes{&window};
    ui::OptionGroup stepSize{&window};
    // The time the fake clock hands out, as hh:mm:ss. A test sets it before it switches the mode
    // or ticks.
    QString now = QStringLiteral("10:00:00");
    qint16 liveHour = 0;

    ModeWidgets() {
        // The order of adding counts: the quiz test expects the group's clicked signal to carry 0
        // when oneMinute is the one checked.
        stepSize.addButton(&oneMinute);
        stepSize.addButton(&fiveMinutes);
    }

    modes::ModeControls controls() {
        // Built anew at each call, out of pointers into this object, so the result must not
        // outlive it.
        return {
            .timer = &timer,
            .secondHand = &secondHand,
            .scoreFrame = &scoreFrame,
            .time = {ui::TimeBox(&hour), ui::TimeBox(&minute), ui::TimeBox(&second)},
            .answerHourBox = &answerHour,
            .answerMinuteBox = &answerMinute,
            .answerSpinners = {&spinners[0], &spinners[1], &spinners[2], &spinners[3]},
            .quizButton = &quizButton,
            .message = &message,
            .cover = &cover,
            .digitalClock = &digitalClock,
            .stepSize = &stepSize,
        };
    }
    void switchTo(modes::Mode mode) {
        // The clock is a function that reads now when called, so a changed now is seen without
        // building anything again. liveHour is where the tests then look for the hour.
        modes::switchMode(controls(), mode, liveHour, [this] { return now; });
    }
    QList<QWidget*> quizControls() {
        return {&scoreFrame,  &answerHour,  &answerMinute, &spinners[0],
                &spinners[1], &spinners[2], &spinners[3],  &quizButton};
    }
};

} // namespace

// The modes and the live clock's tick, on bare controls.
class ModesLibraryTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void enteringClockMode_data();
    void enteringClockMode();
    void tickWritesBoxesThenPlacesHands_data();
    void tickWritesBoxesThenPlacesHands();
    void quizModeShowsQuizControlsAndPracticeHidesThem();
};

// hourBox is the text expected right after the switch, and liveHour the hour kept beside it. At
// 15:20 both change at once, to "03" and 3; at 09:20 liveHour is already 9 while the box keeps its
// old "05".
void ModesLibraryTest::enteringClockMode_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("hourBox");
    QTest::addColumn<int>("liveHour");
    QTest::newRow("15:20 writes 03 at once") << "15:20:07"
                                             << "03" << 3;
    QTest::newRow("09:20 waits for the tick") << "09:20:07"
                                              << "05" << 9;
    QTest::newRow("13:00") << "13:00:00"
                           << "01" << 1;
}

void ModesLibraryTest::enteringClockMode() {
    QFETCH(QString, time);
    QFETCH(QString, hourBox);
    QFETCH(int, liveHour);
    ModeWidgets w;
    // A text that differs from the hours of the rows that write, so an untouched box can be told
    // from a written one.
    w.hour.setText("05");
    w.now = time;
    w.switchTo(modes::Clock);
    QCOMPARE(w.hour.text(), hourBox);
    QCOMPARE(int(w.liveHour), liveHour);
    QVERIFY(w.secondHand.isVisible());
    QVERIFY(w.timer.isActive());
    QCOMPARE(w.timer.interval(), 100);

    // Leaving clock mode has to undo both things entering it did: start the timer and show the
    // hand.
    w.switchTo(modes::Practice);
    QVERIFY(!w.timer.isActive());
    QVERIFY(!w.secondHand.isVisible());
}

// A tick reads the clock once, with no timer: the hour in 0 to 12 (the window's hour rule then
// makes 00 into 12), the minute and the second, then the hands placed once, from the boxes as
// written.
void ModesLibraryTest::tickWritesBoxesThenPlacesHands_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<int>("liveHour");
    QTest::newRow("00:35:12") << "00:35:12"
                              << "00" << 0;
    QTest::newRow("12:05:00") << "12:05:00"
                              << "12" << 12;
    QTest::newRow("13:40:59") << "13:40:59"
                              << "01" << 1;
    QTest::newRow("23:59:30") << "23:59:30"
                              << "11" << 11;
}

void ModesLibraryTest::tickWritesBoxesThenPlacesHands() {
    QFETCH(QString, time);
    QFETCH(QString, hour);
    QFETCH(int, liveHour);
    ModeWidgets w;
    w.now = time;
    // Takes the boxes' texts at the moment the hands are placed. One entry equal to the full time
    // shows both that the placing came once and that it came after the writing.
    QStringList placed;
    modes::liveClockTick(
        w.controls(), w.liveHour, [&w] { return w.now; },
        [&] { placed << w.hour.text() + ":" + w.minute.text() + ":" + w.second.text(); });
    // Only the hour is reshaped: for 13:40:59, "01" and time.mid(2), which is ":40:59", give
    // "01:40:59".
    QCOMPARE(placed, QStringList({hour + time.mid(2)}));
    QCOMPARE(int(w.liveHour), liveHour);
}

void ModesLibraryTest::quizModeShowsQuizControlsAndPracticeHidesThem() {
    ModeWidgets w;
    w.window.show();
    // Done before the spy exists, so this click is not counted, and so that quiz mode has a step
    // size to change.
    w.fiveMinutes.click();
    QSignalSpy stepSizes(&w.stepSize, &ui::OptionGroup::clicked);
    // Going through clock mode first gives quiz mode a running timer and a visible hand to put
    // away.
    w.switchTo(modes::Clock);
    w.switchTo(modes::Quiz);
    QVERIFY(!w.timer.isActive());
    QVERIFY(!w.secondHand.isVisible());
    // isHidden() asks for the control's own state, whatever its parent's is.
    for (QWidget* shown : w.quizControls())
        QVERIFY(!shown->isHidden());
    QVERIFY(w.message.isVisible());
    QCOMPARE(w.message.caption(), QString("もんだい"));
    QVERIFY(w.cover.isHidden());
    QVERIFY(w.digitalClock.isChecked());
    QVERIFY(!w.digitalClock.isEnabled());
    // The run of the hands counts in minutes.
    QCOMPARE(stepSizes.count(), 1);
    // The first signal's first argument: the number of the option now chosen.
    QCOMPARE(stepSizes.at(0).at(0).toInt(), 0);
    QVERIFY(w.oneMinute.isChecked());

    w.switchTo(modes::Practice);
    for (QWidget* hidden : w.quizControls())
        QVERIFY(hidden->isHidden());
    QVERIFY(!w.message.isVisible());
    QVERIFY(w.digitalClock.isEnabled());
    // Practice mode frees the box but does not take back the check that quiz mode set.
    QVERIFY(w.digitalClock.isChecked());
}

QTEST_MAIN(ModesLibraryTest)
#include "tst_modes_library.moc"
