// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "measure.h"

#include "app/mainwindow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <ctime>

namespace {

// Measures CPU time as the difference between two readings of the process clock, with the event
// loop running in between so that timers and repaints do their usual work.
void runEventLoopFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double cpuSecondsOver(double seconds) {
    runEventLoopFor(1);
    const double start = processCpuSeconds();
    runEventLoopFor(seconds);
    return processCpuSeconds() - start;
}

void runHands(MainWindow& window, ui::Scheduler& scheduler, ui::Waiting way) {
    scheduler.setWaiting(way);
    window.animateToQuestion();
    // Sleeps until an event comes, so that the waiting itself adds little to the CPU time measured
    // around this call.
    while (scheduler.operationsWaiting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    scheduler.setWaiting(ui::Waiting::Nested);
}
