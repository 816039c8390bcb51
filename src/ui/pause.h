#pragma once

#include <chrono>

class QWidget;

namespace ui {

// Elapsed time and the way of waiting for it, replaceable so that tests need not wait.
class PauseClock {
public:
    virtual ~PauseClock() = default;
    virtual std::chrono::nanoseconds elapsed() = 0;
    // Handles window events, sleeping rather than spinning, for about the given time.
    virtual void waitHandlingEvents(std::chrono::nanoseconds duration) = 0;
};

// nullptr restores the real clock.
void setPauseClock(PauseClock* clock);

// Waits until the given time has elapsed, handling pending window events meanwhile, so that
// handlers run nested inside the wait. Returns at once when the program is ending.
void pause(double seconds);

// Ends the program: leaves every running event loop, those of a pause included, and makes
// every later pause return at once so that long operations wind down.
void endProgram();
bool programEnding();

// Ends the program when the closing window was the last one shown. Needed because a window
// closed while a pause's nested loop runs does not end the program by itself.
void endProgramIfLastWindow(const QWidget* closing);

} // namespace ui
