#include "pause.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace ui {

namespace {

class RealClock : public PauseClock {
public:
    std::chrono::nanoseconds elapsed() override
    {
        return std::chrono::steady_clock::now().time_since_epoch();
    }

    void waitHandlingEvents(std::chrono::nanoseconds duration) override
    {
        // A local loop sleeps in the event dispatcher until the timer or an event wakes it.
        QEventLoop loop;
        QTimer::singleShot(std::chrono::ceil<std::chrono::milliseconds>(duration),
                           Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

RealClock realClock;
PauseClock* currentClock = &realClock;
bool ending = false;

} // namespace

void setPauseClock(PauseClock* clock) { currentClock = clock ? clock : &realClock; }

void Pause(double seconds)
{
    using namespace std::chrono;
    seconds = std::clamp(seconds, 0.0, 86400.0);
    const auto deadline = currentClock->elapsed() + duration_cast<nanoseconds>(
                                                        duration<double>(seconds));
    for (;;) {
        if (ending)
            return;
        const nanoseconds remaining = deadline - currentClock->elapsed();
        if (remaining <= nanoseconds::zero())
            return;
        currentClock->waitHandlingEvents(remaining);
    }
}

void endProgram()
{
    ending = true;
    QCoreApplication::exit(0);
}

bool programEnding() { return ending; }

} // namespace ui
