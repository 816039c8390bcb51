// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "coroutine.h"
#include "waitstack.h"

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace ui {

// How an operation waits while the pupil may act.
// Nested: the wait handles the window's events in an event loop of its own, so whatever started
// the operation gets control back only once the operation has ended; the desktop's way.
// Resumable: the operation is suspended and the main loop goes on until a timer of it resumes
// the operation; no event loop runs inside another, which the browser cannot do.
enum class Waiting { Nested, Resumable };
// The way operations wait unless told otherwise: in the browser the only way there is.
Waiting platformWaiting();

// Elapsed time and the ways of waiting for it, replaceable so that tests need not wait.
class PauseClock {
public:
    virtual ~PauseClock() = default;
    virtual std::chrono::nanoseconds elapsed() = 0;
    // Waiting nested: handles window events, sleeping rather than spinning, for about the time.
    virtual void waitHandlingEvents(std::chrono::nanoseconds duration) = 0;
    // Waiting resumable: has the main loop call wake once elapsed() has reached the time due. A
    // later request replaces one that has not woken yet. Waits are numbered in the order they
    // begin; one that goes on after a later one has ended asks again with its number.
    virtual void wakeAt(std::chrono::nanoseconds due, unsigned long long wait,
                        std::function<void()> wake) = 0;
    // The request not yet woken is void: whoever asked is going away.
    virtual void cancelWake() = 0;
};

// The way of waiting and everything that waits: the clock, the resumable waits in their order,
// how deep coroutines are running inside one another, and whether the program is ending. The
// program has one, its main window's; each test makes a fresh one. Operations are handed it and
// their pauses and dialogs wait through it.
class Scheduler {
public:
    // Without a clock, the real one.
    explicit Scheduler(Waiting way = platformWaiting(), PauseClock* clock = nullptr);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // The way changes only between operations, never while one waits.
    void setWaiting(Waiting way) { way_ = way; }
    Waiting waiting() const { return way_; }
    PauseClock& clock() { return *clock_; }
    detail::WaitStack& waits() { return waits_; }
    // True while some operation waiting resumable has not ended.
    bool operationsWaiting() const { return !waits_.empty(); }

    // Resumes a coroutine, counting it as running until it suspends again.
    void resume(coro::coroutine_handle<> handle);
    // Some coroutine is running now: it cannot be destroyed until it suspends.
    bool running() const { return running_ > 0; }

    // Ends the program: leaves every running event loop, and every operation stops at its wait.
    void endProgram();
    bool programEnding() const { return ending_; }

private:
    std::unique_ptr<PauseClock> realClock_;
    PauseClock* clock_;
    Waiting way_;
    int running_ = 0;
    bool ending_ = false;
    detail::WaitStack waits_;
};

// No other top-level window than the one closing is shown: closing it ends the program. Needed
// because a window closed while a nested wait's loop runs does not end the program by itself.
bool lastWindowClosing(const QWidget* closing);

} // namespace ui
