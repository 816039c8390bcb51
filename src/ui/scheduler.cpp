// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scheduler.h"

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
                           &context_, [this, request, wake = std::move(wake)] {
                               if (request == requests_)
                                   wake();
                           });
    }

    void cancelWake() override { ++requests_; }

private:
    int requests_ = 0;
    QObject context_; // its timers go with it
};

} // namespace

Scheduler::Scheduler(Waiting way, PauseClock* clock)
    : realClock_(clock ? nullptr : std::make_unique<RealClock>())
    , clock_(clock ? clock : realClock_.get())
    , way_(way)
    , waits_(*this) {
}

Scheduler::~Scheduler() {
    clock_->cancelWake();
}

void Scheduler::resume(coro::coroutine_handle<> handle) {
    ++running_;
    resumeCoroutine(handle);
    --running_;
}

void Scheduler::endProgram() {
    ending_ = true;
    QCoreApplication::exit(0);
}

bool lastWindowClosing(const QWidget* closing) {
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != closing && window->isVisible())
            return false;
    return true;
}

} // namespace ui
