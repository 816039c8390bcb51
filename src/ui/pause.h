// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "task.h"
#include "waitstack.h"

#include <QtGlobal>

#include <chrono>
#include <functional>

class QWidget;

namespace ui {

// How an operation waits while the child may act.
// Nested: the wait handles the window's events in an event loop of its own, so whatever started
// the operation gets control back only once the operation has ended; the desktop's way.
// Resumable: the operation is suspended and the main loop goes on until a timer of it resumes
// the operation; no event loop runs inside another, which the browser cannot do.
enum class Waiting { Nested, Resumable };
// The way operations wait until told otherwise: in the browser the only way there is.
#ifdef Q_OS_WASM
inline constexpr Waiting platformWaiting = Waiting::Resumable;
#else
inline constexpr Waiting platformWaiting = Waiting::Nested;
#endif
void setWaiting(Waiting way);
Waiting waiting();
// True while some operation waiting resumable has not ended.
bool operationsWaiting();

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
};

// nullptr restores the real clock.
void setPauseClock(PauseClock* clock);
PauseClock& pauseClock();

// What co_await pause(seconds) waits with: until the time has elapsed, while the window's events
// are handled. An operation whose owner has stopped ends there without another step.
class [[nodiscard]] Pause {
public:
    explicit Pause(double seconds);
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
    ~Pause() { detail::unlistWait(wait_); }

    bool await_ready() const noexcept { return false; }
    template <typename Promise> bool await_suspend(coro::coroutine_handle<Promise> handle) {
        return suspend(handle, handle.promise().owner);
    }
    void await_resume() const noexcept {}

private:
    bool suspend(coro::coroutine_handle<> handle, Operations* owner);

    std::chrono::nanoseconds duration_;
    detail::PendingWait wait_;
};

inline Pause pause(double seconds) {
    return Pause(seconds);
}

// Ends the program: leaves every running event loop, and every operation stops at its wait.
void endProgram();
bool programEnding();

// Ends the program when the closing window was the last one shown. Needed because a window
// closed while a nested wait's loop runs does not end the program by itself.
void endProgramIfLastWindow(const QWidget* closing);

} // namespace ui
