// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "waitstack.h"

#include "operations.h"
#include "pause.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace ui::detail {

namespace {

std::vector<PendingWait*> waits;
unsigned long long waitsBegun = 0;
// The wait the clock is asked to wake for, and when; a new request replaces the last one.
const PendingWait* wakingFor = nullptr;
std::chrono::nanoseconds wakingAt{};

void wake();

void askForWake() {
    if (waits.empty() || waits.back()->due == PendingWait::never) {
        wakingFor = nullptr;
        return;
    }
    const PendingWait* top = waits.back();
    if (top == wakingFor && top->due == wakingAt)
        return;
    wakingFor = top;
    wakingAt = top->due;
    pauseClock().wakeAt(top->due, top->number, wake);
}

void wake() {
    wakingFor = nullptr;
    if (waits.empty())
        return;
    PendingWait* top = waits.back();
    if (top->due <= pauseClock().elapsed()) {
        waits.pop_back();
        top->listed = false;
        if (!stopping(top->owner))
            resumeCoroutine(top->handle);
    }
    askForWake();
}

} // namespace

void listWait(PendingWait& wait) {
    wait.number = ++waitsBegun;
    wait.listed = true;
    waits.push_back(&wait);
    askForWake();
}

void unlistWait(PendingWait& wait) {
    if (!wait.listed)
        return;
    waits.erase(std::find(waits.begin(), waits.end(), &wait));
    wait.listed = false;
    if (wakingFor == &wait)
        wakingFor = nullptr;
    askForWake();
}

void endWaitNow(PendingWait& wait) {
    wait.due = pauseClock().elapsed();
    askForWake();
}

} // namespace ui::detail

namespace ui {

bool operationsWaiting() {
    return !detail::waits.empty();
}

} // namespace ui
