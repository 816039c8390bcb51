// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pause.h"

#include "operations.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <thread>

namespace ui {

namespace {

class RealClock : public PauseClock {
public:
    std::chrono::nanoseconds elapsed() override {
        return std::chrono::steady_clock::now().time_since_epoch();
    }

    void waitHandlingEvents(std::chrono::nanoseconds duration) override {
        using namespace std::chrono;
        // The event loop's timers wake in whole milliseconds and often late by up to one, which
        // adds a fifth to a 5 ms pause. So the loop sleeps the whole milliseconds, handling
        // events, and the fraction left is slept precisely.
        const auto whole = floor<milliseconds>(duration);
        if (whole >= milliseconds(1)) {
            QEventLoop loop;
            QTimer::singleShot(whole, Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
        } else {
            std::this_thread::sleep_for(duration);
            QCoreApplication::processEvents();
        }
    }

    void wakeAt(std::chrono::nanoseconds due, unsigned long long,
                std::function<void()> wake) override {
        // A timer that fires after a newer request does nothing.
        const int request = ++requests_;
        const auto delay = std::max(due - elapsed(), std::chrono::nanoseconds::zero());
        QTimer::singleShot(std::chrono::ceil<std::chrono::milliseconds>(delay), Qt::PreciseTimer,
                           [this, request, wake = std::move(wake)] {
                               if (request == requests_)
                                   wake();
                           });
    }

private:
    int requests_ = 0;
};

RealClock realClock;
PauseClock* currentClock = &realClock;
bool ending = false;
Waiting currentWaiting = platformWaiting;

} // namespace

void setWaiting(Waiting way) {
    currentWaiting = way;
}

Waiting waiting() {
    return currentWaiting;
}

void setPauseClock(PauseClock* clock) {
    currentClock = clock ? clock : &realClock;
}

PauseClock& pauseClock() {
    return *currentClock;
}

Pause::Pause(double seconds) {
    using namespace std::chrono;
    seconds = std::clamp(seconds, 0.0, 86400.0);
    duration_ = duration_cast<nanoseconds>(duration<double>(seconds));
}

bool Pause::suspend(coro::coroutine_handle<> handle, Operations* owner) {
    if (detail::stopping(owner))
        return true;
    const std::chrono::nanoseconds due = currentClock->elapsed() + duration_;
    if (currentWaiting == Waiting::Nested) {
        for (;;) {
            const std::chrono::nanoseconds remaining = due - currentClock->elapsed();
            if (remaining <= std::chrono::nanoseconds::zero() || detail::stopping(owner))
                break;
            currentClock->waitHandlingEvents(remaining);
        }
        return detail::stopping(owner);
    }
    if (duration_ <= std::chrono::nanoseconds::zero())
        return false;
    wait_.handle = handle;
    wait_.due = due;
    wait_.owner = owner;
    detail::listWait(wait_);
    return true;
}

void endProgram() {
    ending = true;
    QCoreApplication::exit(0);
}

bool programEnding() {
    return ending;
}

void endProgramIfLastWindow(const QWidget* closing) {
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != closing && window->isVisible())
            return;
    endProgram();
}

} // namespace ui
