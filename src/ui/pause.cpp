#include "pause.h"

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
};

RealClock realClock;
PauseClock* currentClock = &realClock;
bool ending = false;

} // namespace

void setPauseClock(PauseClock* clock) {
    currentClock = clock ? clock : &realClock;
}

void pause(double seconds) {
    using namespace std::chrono;
    seconds = std::clamp(seconds, 0.0, 86400.0);
    const auto deadline =
        currentClock->elapsed() + duration_cast<nanoseconds>(duration<double>(seconds));
    for (;;) {
        if (ending)
            return;
        const nanoseconds remaining = deadline - currentClock->elapsed();
        if (remaining <= nanoseconds::zero())
            return;
        currentClock->waitHandlingEvents(remaining);
    }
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
