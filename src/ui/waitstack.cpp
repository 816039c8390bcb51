// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "waitstack.h"

#include "operations.h"
#include "scheduler.h"

#include <algorithm>

namespace ui::detail {

void WaitStack::list(PendingWait& wait) {
    wait.number = ++begun_;
    wait.listedIn = this;
    waits_.push_back(&wait);
    askForWake();
}

void WaitStack::unlist(PendingWait& wait) {
    waits_.erase(std::find(waits_.begin(), waits_.end(), &wait));
    wait.listedIn = nullptr;
    // Forgets the pointer, or a later wait at the same address with the same due time would pass
    // for the one already asked for.
    if (wakingFor_ == &wait)
        wakingFor_ = nullptr;
    askForWake();
}

void WaitStack::endNow(PendingWait& wait) {
    wait.due = scheduler_.clock().elapsed();
    askForWake();
}

void WaitStack::askForWake() {
    // A request made earlier is not cancelled: if it still fires, wake() finds nothing due and
    // resumes nothing.
    if (waits_.empty() || waits_.back()->due == PendingWait::never) {
        wakingFor_ = nullptr;
        return;
    }
    const PendingWait* top = waits_.back();
    if (top == wakingFor_ && top->due == wakingAt_)
        return;
    wakingFor_ = top;
    wakingAt_ = top->due;
    scheduler_.clock().wakeAt(top->due, top->number, [this] { wake(); });
}

void WaitStack::wake() {
    wakingFor_ = nullptr;
    if (waits_.empty())
        return;
    PendingWait* top = waits_.back();
    if (top->due <= scheduler_.clock().elapsed()) {
        // Off the stack before it resumes, because the operation may list its next wait during the
        // call; top is not touched afterwards.
        waits_.pop_back();
        top->listedIn = nullptr;
        if (!top->owner->stopping())
            scheduler_.resume(top->handle);
    }
    // Each wake ends at most one wait; the one beneath, even if overdue, gets a request of its
    // own.
    askForWake();
}

void unlistWait(PendingWait& wait) {
    if (wait.listedIn)
        wait.listedIn->unlist(wait);
}

} // namespace ui::detail
