// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "coroutine.h"

#include <chrono>

namespace ui {

class Operations;

namespace detail {

// One suspended wait of an operation waiting resumable: what to resume, and when.
struct PendingWait {
    static constexpr std::chrono::nanoseconds never = std::chrono::nanoseconds::max();

    coro::coroutine_handle<> handle;
    std::chrono::nanoseconds due = never; // never: until a dialog closes
    Operations* owner = nullptr;
    unsigned long long number = 0; // in the order the waits began
    bool listed = false;
};

// The waits resume last in, first out, as loops nested inside one another return: a wait that
// began earlier resumes only once every wait begun after it has ended, so an operation started
// during another's wait finishes before the earlier one takes its next step. An operation that
// has been stopped is not resumed.
void listWait(PendingWait& wait);
void unlistWait(PendingWait& wait);
// The wait ends now: its dialog has closed.
void endWaitNow(PendingWait& wait);

} // namespace detail

} // namespace ui
