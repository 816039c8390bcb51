// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pause.h"

#include "operations.h"
#include "scheduler.h"

#include <algorithm>

namespace ui {

// Holds a coroutine back for a set time. The constructor fixes the length; suspend then either
// loops in the clock until the time is up or lists the pause among the scheduler's waits and
// returns at once. Its result tells co_await whether the coroutine stays suspended (true) or runs
// straight on (false).
Pause::Pause(double seconds) {
    using namespace std::chrono;
    // Negative times become zero, and the one-day ceiling, 8.64e13 ns, keeps the cast within 64
    // bits.
    seconds = std::clamp(seconds, 0.0, 86400.0);
    duration_ = duration_cast<nanoseconds>(duration<double>(seconds));
}

bool Pause::suspend(coro::coroutine_handle<> handle, Operations& owner) {
    if (owner.stopping())
        return true;
    Scheduler& scheduler = owner.scheduler();
    PauseClock& clock = scheduler.clock();
    // Fixed once, so a wait that wakes early loops only for the remainder.
    const std::chrono::nanoseconds due = clock.elapsed() + duration_;
    if (scheduler.waiting() == Waiting::Nested) {
        for (;;) {
            const std::chrono::nanoseconds remaining = due - clock.elapsed();
            if (remaining <= std::chrono::nanoseconds::zero() || owner.stopping())
                break;
            clock.waitHandlingEvents(remaining);
        }
        return owner.stopping();
    }
    if (duration_ <= std::chrono::nanoseconds::zero())
        return false;
    wait_.handle = handle;
    wait_.due = due;
    wait_.owner = &owner;
    scheduler.waits().list(wait_);
    return true;
}

} // namespace ui
