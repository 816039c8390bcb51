// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "coroutine.h"

#include <chrono>
#include <vector>

namespace ui {

class Operations;
class Scheduler;

namespace detail {

class WaitStack;

// One suspended wait of an operation waiting resumable: what to resume, and when.
struct PendingWait {
    static constexpr std::chrono::nanoseconds never = std::chrono::nanoseconds::max();

    coro::coroutine_handle<> handle;
    std::chrono::nanoseconds due = never; // never: until a dialog closes
    Operations* owner = nullptr;
    unsigned long long number = 0; // in the order the waits began
    WaitStack* listedIn = nullptr;
};

// The waits resume last in, first out, as loops nested inside one another return: a wait that
// began earlier resumes only once every wait begun after it has ended, so an operation started
// during another's wait finishes before the earlier one takes its next step. An operation that
// has been stopped is not resumed.
class WaitStack {
public:
    explicit WaitStack(Scheduler& scheduler)
        : scheduler_(scheduler) {}
    WaitStack(const WaitStack&) = delete;
    WaitStack& operator=(const WaitStack&) = delete;

    void list(PendingWait& wait);
    // The wait ends now: its dialog has closed.
    void endNow(PendingWait& wait);
    bool empty() const { return waits_.empty(); }

private:
    friend void unlistWait(PendingWait& wait);
    void unlist(PendingWait& wait);
    void askForWake();
    void wake();

    Scheduler& scheduler_;
    std::vector<PendingWait*> waits_;
    unsigned long long begun_ = 0;
    // The wait the clock is asked to wake for, and when; a new request replaces the last one.
    const PendingWait* wakingFor_ = nullptr;
    std::chrono::nanoseconds wakingAt_{};
};

// Takes a wait off the stack it is listed in, if any: its pause or dialog has gone.
void unlistWait(PendingWait& wait);

} // namespace detail

} // namespace ui
