#pragma once

#include "ui/pause.h"

#include <QCoreApplication>

#include <functional>

// A clock for pause that handles pending events and then jumps ahead by the time asked for,
// so that long runs take no real time. Installed for the fixture's lifetime.
class FakePauseClock : public ui::PauseClock {
public:
    FakePauseClock() { ui::setPauseClock(this); }
    ~FakePauseClock() override { ui::setPauseClock(nullptr); }

    std::chrono::nanoseconds elapsed() override { return now; }
    void waitHandlingEvents(std::chrono::nanoseconds duration) override {
        ++waits;
        if (onWait)
            onWait(waits);
        QCoreApplication::processEvents();
        now += duration;
    }

    // Runs inside each wait, as a user's action would during a pause; gets the wait's number.
    std::function<void(int)> onWait;

    std::chrono::nanoseconds now{0};
    int waits = 0;
};
