// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/scheduler.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>

// A clock for pauses that handles pending events and then jumps ahead by the time asked for,
// so that long runs take no real time, whichever way operations wait. Handed to a scheduler,
// it outlives it.
class FakePauseClock : public ui::PauseClock {
public:
    std::chrono::nanoseconds elapsed() override { return now; }

    // Events posted before the wait run first, then onWait, then what it posted.
    void waitHandlingEvents(std::chrono::nanoseconds duration) override {
        QCoreApplication::processEvents();
        startWait();
        QCoreApplication::processEvents();
        now += duration;
    }

    // The same in turns of the main loop: one runs onWait after the events posted before it, the
    // next, after what onWait posted, moves the time on and wakes, unless a newer wait has begun.
    // A wait that goes on once a newer one has ended is not counted again.
    void wakeAt(std::chrono::nanoseconds due, unsigned long long wait,
                std::function<void()> wake) override {
        const int request = ++requests_;
        QTimer::singleShot(0, &context_, [this, request, due, wait, wake = std::move(wake)] {
            if (request != requests_)
                return;
            if (due > now && wait > lastCounted_) {
                lastCounted_ = wait;
                startWait();
            }
            QTimer::singleShot(0, &context_, [this, request, due, wake] {
                if (request != requests_)
                    return;
                now = std::max(now, due);
                wake();
            });
        });
    }

    void cancelWake() override { ++requests_; }

    // Runs inside each wait, as a user's action would during a pause; gets the wait's number.
    std::function<void(int)> onWait;

    std::chrono::nanoseconds now{0};
    int waits = 0;

private:
    void startWait() {
        ++waits;
        if (onWait)
            onWait(waits);
    }

    int requests_ = 0;
    unsigned long long lastCounted_ = 0;
    QObject context_;
};
