// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakepauseclock.h"
#include "waitingways.h"

#include "ui/modaldialog.h"
#include "ui/operations.h"
#include "ui/pause.h"
#include "ui/scheduler.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

using ui::Waiting;

namespace {

// Logs each of its steps, with a pause between two steps.
ui::Task<> steps(QStringList& log, QString name, int count, double seconds = 0.5) {
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            co_await ui::pause(seconds);
        log << name + QString::number(i);
    }
}

// Logs when an operation's frame is destroyed, whether it ended or was stopped.
struct FrameGone {
    QStringList& log;
    QString name;
    ~FrameGone() { log << name + " gone"; }
};

ui::Task<> stepsThenGone(QStringList& log, QString name, int count) {
    const FrameGone gone{log, name};
    co_await steps(log, name, count);
}

ui::Task<int> dialogResult(QDialog& dialog, QStringList& log) {
    const int result = co_await ui::showModal(dialog);
    log << QStringLiteral("dialog %1").arg(result);
    co_return result;
}

ui::Task<> logDialogResult(QDialog& dialog, QStringList& log) {
    co_await dialogResult(dialog, log);
}

} // namespace

class WaitingTest : public QObject {
    Q_OBJECT

private slots:
    void pauseHandlesEventsUntilElapsed_data() { addWaitingRows(); }
    void pauseHandlesEventsUntilElapsed();
    void pauseInRealTime_data() { addWaitingRows(); }
    void pauseInRealTime();
    void startReturnsOnceEndedOnlyWhenNested_data() { addWaitingRows(); }
    void startReturnsOnceEndedOnlyWhenNested();
    void laterWaitsEndFirst_data() { addWaitingRows(); }
    void laterWaitsEndFirst();
    void stoppedOperationsTakeNoFurtherStep_data() { addWaitingRows(); }
    void stoppedOperationsTakeNoFurtherStep();
    void dialogHoldsEarlierWaits_data() { addWaitingRows(); }
    void dialogHoldsEarlierWaits();
    void stoppingClosesWaitingDialog_data() { addWaitingRows(); }
    void stoppingClosesWaitingDialog();
    void ownerGoneEndsWaitingOperations();
};

void WaitingTest::pauseHandlesEventsUntilElapsed() {
    QFETCH(Waiting, waiting);
    FakePauseClock clock;
    ui::Scheduler scheduler(waiting, &clock);
    ui::Operations operations(scheduler);
    QStringList log;
    QTimer::singleShot(0, [&] { log << "event"; });
    operations.start(steps(log, "step", 2));
    finishOperations(scheduler);
    QCOMPARE(log, QStringList({"step1", "event", "step2"}));
    QVERIFY(clock.now >= std::chrono::milliseconds(500));
    QCOMPARE(clock.waits, 1);

    operations.start(steps(log, "instant", 2, 0));
    QCOMPARE(log.last(), QString("instant2"));
    QCOMPARE(clock.waits, 1);
}

void WaitingTest::pauseInRealTime() {
    QFETCH(Waiting, waiting);
    ui::Scheduler scheduler(waiting);
    ui::Operations operations(scheduler);
    QStringList log;
    QTimer::singleShot(0, [&] { log << "event"; });
    QElapsedTimer timer;
    timer.start();
    operations.start(steps(log, "step", 2, 0.02));
    finishOperations(scheduler);
    QVERIFY(timer.nsecsElapsed() >= 20'000'000);
    QCOMPARE(log, QStringList({"step1", "event", "step2"}));
}

// The one difference between the ways: what started an operation gets control back at its
// first wait when waiting resumable.
void WaitingTest::startReturnsOnceEndedOnlyWhenNested() {
    QFETCH(Waiting, waiting);
    FakePauseClock clock;
    ui::Scheduler scheduler(waiting, &clock);
    ui::Operations operations(scheduler);
    QStringList log;
    operations.start(steps(log, "step", 3));
    if (waiting == Waiting::Nested) {
        QCOMPARE(log, QStringList({"step1", "step2", "step3"}));
        QVERIFY(!scheduler.operationsWaiting());
    } else {
        QCOMPARE(log, QStringList({"step1"}));
        QVERIFY(scheduler.operationsWaiting());
        finishOperations(scheduler);
        QCOMPARE(log, QStringList({"step1", "step2", "step3"}));
    }
}

// An operation begun during another's wait, and an event, run whole before the earlier one
// takes its next step, however the times fall: the outer wait is over long before the inner
// operations end, the innermost begins after the inner one and ends after it would have.
void WaitingTest::laterWaitsEndFirst() {
    QFETCH(Waiting, waiting);
    FakePauseClock clock;
    ui::Scheduler scheduler(waiting, &clock);
    ui::Operations operations(scheduler);
    QStringList log;
    bool innerBegun = false, innermostBegun = false;
    clock.onWait = [&](int) {
        if (!innerBegun) {
            innerBegun = true;
            QTimer::singleShot(0, [&] { log << "event"; });
            operations.start(steps(log, "inner", 3, 0.4));
        } else if (!innermostBegun) {
            innermostBegun = true;
            operations.start(steps(log, "innermost", 2, 0.6));
        }
    };
    operations.start(steps(log, "outer", 3, 0.1));
    finishOperations(scheduler);
    QCOMPARE(log, QStringList({"outer1", "inner1", "event", "innermost1", "innermost2", "inner2",
                               "inner3", "outer2", "outer3"}));
}

void WaitingTest::stoppedOperationsTakeNoFurtherStep() {
    QFETCH(Waiting, waiting);
    FakePauseClock clock;
    ui::Scheduler scheduler(waiting, &clock);
    ui::Operations operations(scheduler);
    QStringList log;
    clock.onWait = [&](int wait) {
        if (wait == 1)
            operations.start(stepsThenGone(log, "inner", 3));
        if (wait == 2) {
            log << "stop";
            operations.stop();
        }
    };
    operations.start(stepsThenGone(log, "outer", 3));
    finishOperations(scheduler);
    QCOMPARE(log, QStringList({"outer1", "inner1", "stop", "inner gone", "outer gone"}));
    QVERIFY(!scheduler.operationsWaiting());

    // Stopped for good: an operation started now never starts.
    operations.start(stepsThenGone(log, "late", 2));
    QCOMPARE(log.size(), 5);
    QVERIFY(!scheduler.operationsWaiting());
}

// The dialog's closing resumes its operation; an operation that waited before it opened goes
// on only after that. Waiting resumable, the dialog runs no event loop of its own.
void WaitingTest::dialogHoldsEarlierWaits() {
    QFETCH(Waiting, waiting);
    FakePauseClock clock;
    ui::Scheduler scheduler(waiting, &clock);
    ui::Operations operations(scheduler);
    QWidget parent;
    parent.show();
    QDialog dialog(&parent);
    QStringList log;
    int loopInside = -1;
    clock.onWait = [&](int wait) {
        if (wait != 1)
            return;
        QTimer::singleShot(0, [&] {
            log << QStringLiteral("modal %1").arg(QApplication::activeModalWidget() == &dialog);
            loopInside = QThread::currentThread()->loopLevel();
            dialog.accept();
        });
        operations.start(logDialogResult(dialog, log));
    };
    operations.start(steps(log, "outer", 2));
    finishOperations(scheduler);
    QCOMPARE(log, QStringList({"outer1", "modal 1", "dialog 1", "outer2"}));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(loopInside, waiting == Waiting::Nested ? 1 : 0);
}

// Stopped while it waits on a dialog, from an event during the wait, an operation rejects the
// dialog, which is hidden at once, and ends without a further step.
void WaitingTest::stoppingClosesWaitingDialog() {
    QFETCH(Waiting, waiting);
    ui::Scheduler scheduler(waiting);
    QStringList log;
    QWidget parent;
    QPointer<QDialog> dialog = new QDialog(&parent);
    {
        ui::Operations operations(scheduler);
        bool shownWhenStopped = false;
        QTimer::singleShot(0, &parent, [&] {
            shownWhenStopped = dialog->isVisible();
            operations.stop();
        });
        operations.start(logDialogResult(*dialog, log));
        if (waiting == Waiting::Resumable) {
            QVERIFY(dialog->isVisible());
            QTRY_VERIFY(shownWhenStopped);
        }
        QVERIFY(shownWhenStopped);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!scheduler.operationsWaiting());
    }
    QCoreApplication::processEvents();
    QVERIFY(log.isEmpty());
}

void WaitingTest::ownerGoneEndsWaitingOperations() {
    FakePauseClock clock;
    ui::Scheduler scheduler(Waiting::Resumable, &clock);
    QStringList log;
    auto operations = std::make_unique<ui::Operations>(scheduler);
    operations->start(stepsThenGone(log, "step", 3));
    operations.reset();
    QVERIFY(!scheduler.operationsWaiting());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(log, QStringList({"step1", "step gone"}));
}

QTEST_MAIN(WaitingTest)
#include "tst_waiting.moc"
