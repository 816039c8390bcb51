// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "task.h"
#include "waitstack.h"

#include <chrono>

namespace ui {

// What co_await pause(seconds) waits with: until the time has elapsed, while the window's events
// are handled, the way its operation's scheduler waits. An operation whose owner has stopped
// ends there without another step.
class [[nodiscard]] Pause {
public:
    explicit Pause(double seconds);
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
    ~Pause() { detail::unlistWait(wait_); }

    bool await_ready() const noexcept { return false; }
    template <typename Promise> bool await_suspend(coro::coroutine_handle<Promise> handle) {
        return suspend(handle, *handle.promise().owner);
    }
    void await_resume() const noexcept {}

private:
    bool suspend(coro::coroutine_handle<> handle, Operations& owner);

    std::chrono::nanoseconds duration_;
    detail::PendingWait wait_;
};

inline Pause pause(double seconds) {
    return Pause(seconds);
}

} // namespace ui
