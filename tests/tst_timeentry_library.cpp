// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakepauseclock.h"
#include "waitingways.h"

#include "timeentry/animation.h"
#include "timeentry/rules.h"
#include "timeentry/stepping.h"
#include "ui/operations.h"
#include "ui/scheduler.h"
#include "ui/timebox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// What a run of the hands works on, bare: the three boxes with their rules, and the two
// controls it takes while it runs.
struct RunWidgets {
    QWidget window;
    QLineEdit hour{&window}, minute{&window}, second{&window};
    QPushButton quizButton{&window};
    QGroupBox modeFrame{&window};
    ui::TimeBoxes time{ui::TimeBox(&hour), ui::TimeBox(&minute), ui::TimeBox(&second)};
    int steps = 0;
    timeentry::HandRun run{time, &quizButton, &modeFrame, [this] {
                               timeentry::stepForward(time, 1);
                               ++steps;
                           }};

    explicit RunWidgets(const QString& shown) {
        timeentry::attachHourRule(&hour, [] {});
        timeentry::attachMinuteRule(&minute);
        hour.setText(shown.left(2));
        minute.setText(shown.mid(3, 2));
    }
    bool controlsOn() const { return quizButton.isEnabled() && modeFrame.isEnabled(); }
    bool controlsOff() const { return !quizButton.isEnabled() && !modeFrame.isEnabled(); }
};

} // namespace

// Stepping and the run of the hands on bare boxes, without a window.
class TimeEntryLibraryTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void stepsToQuestion_data();
    void stepsToQuestion();
    void runGivesControlsBackHoweverItEnds_data();
    void runGivesControlsBackHoweverItEnds();
};

void TimeEntryLibraryTest::stepsToQuestion_data() {
    QTest::addColumn<double>("hour");
    QTest::addColumn<double>("minute");
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("steps");
    QTest::newRow("10:30 to 02:15") << 10.0 << 30.0 << 2 * 60 + 15 << 225;
    QTest::newRow("12:10 to 01:00") << 12.0 << 10.0 << 60 << 50;
    QTest::newRow("01:00 to 12:30") << 1.0 << 0.0 << 12 * 60 + 30 << 690;
    QTest::newRow("equal times") << 7.0 << 35.0 << 7 * 60 + 35 << 720;
    QTest::newRow("typed hour 600") << 600.0 << 0.0 << 60 << 0;
    QTest::newRow("typed hour -10^30") << -1e30 << 0.0 << 60 << 32767;
}

void TimeEntryLibraryTest::stepsToQuestion() {
    QFETCH(double, hour);
    QFETCH(double, minute);
    QFETCH(int, question);
    QFETCH(int, steps);
    QCOMPARE(timeentry::stepsToQuestion(hour, minute, question), steps);
}

void TimeEntryLibraryTest::runGivesControlsBackHoweverItEnds_data() {
    QTest::addColumn<ui::Waiting>("waiting");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("steps");
    for (const auto& [way, name] : {std::pair{ui::Waiting::Nested, "nested"},
                                    std::pair{ui::Waiting::Resumable, "resumable"}}) {
        QTest::addRow("%s, to its end", name) << way << QString("end") << 225;
        QTest::addRow("%s, stopped at a pause", name) << way << QString("stop") << 4;
    }
    // Only a resumable run waits outside the start that its owner's end would return into.
    QTest::newRow("resumable, its owner destroyed at a pause")
        << ui::Waiting::Resumable << QString("destroy") << 4;
}

// A run takes the quiz button and the mode frame for its lifetime and gives them back as it
// ends: at its last step, stopped by its owner at a pause, or destroyed there with its owner.
void TimeEntryLibraryTest::runGivesControlsBackHoweverItEnds() {
    QFETCH(ui::Waiting, waiting);
    QFETCH(QString, end);
    QFETCH(int, steps);
    FakePauseClock clock;
    ui::Scheduler scheduler(waiting, &clock);
    auto operations = std::make_unique<ui::Operations>(scheduler);
    RunWidgets w("10:30");
    int offWaits = 0;
    clock.onWait = [&](int wait) {
        offWaits += w.controlsOff();
        if (wait != 5)
            return;
        if (end == "stop")
            operations->stop();
        else if (end == "destroy")
            operations.reset();
    };
    operations->start(timeentry::animateToQuestion(w.run, 2 * 60 + 15));
    finishOperations(scheduler);
    QCOMPARE(w.steps, steps);
    QCOMPARE(offWaits, clock.waits);
    QVERIFY(w.controlsOn());
}

QTEST_MAIN(TimeEntryLibraryTest)
#include "tst_timeentry_library.moc"
