// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "operations.h"

#include "pause.h"

#include <QTimer>

#include <algorithm>

namespace ui {

namespace {

// How many coroutines are running now, one inside another.
int running = 0;

} // namespace

void resumeCoroutine(coro::coroutine_handle<> handle) {
    ++running;
    handle.resume();
    --running;
}

void destroyCoroutine(coro::coroutine_handle<> handle) {
    handle.destroy();
}

namespace detail {

void PromiseBase::finished(PromiseBase& promise, coro::coroutine_handle<> handle) noexcept {
    // Either may destroy this coroutine: nothing of it is touched afterwards.
    if (const coro::coroutine_handle<> awaiting = promise.continuation)
        resumeCoroutine(awaiting);
    else if (promise.held)
        promise.owner->forget(handle);
}

bool startAwaited(PromiseBase& promise, coro::coroutine_handle<> handle,
                  coro::coroutine_handle<> awaiting, Operations* owner) {
    promise.owner = owner;
    resumeCoroutine(handle);
    if (handle.done())
        return false;
    promise.continuation = awaiting;
    return true;
}

bool stopping(const Operations* owner) {
    return owner ? owner->stopping() : programEnding();
}

} // namespace detail

Operations::~Operations() {
    stopped_ = true;
    endHeld();
}

void Operations::start(Task<> operation) {
    auto& promise = operation.handle_.promise();
    promise.owner = this;
    resumeCoroutine(operation.handle_);
    // An operation stopped at a wait is destroyed with the task.
    if (operation.handle_.done() || stopping())
        return;
    promise.held = true;
    held_.push_back(std::move(operation));
}

void Operations::stop() {
    stopped_ = true;
    // A coroutine that is running cannot be destroyed: it stops at its next wait, and is
    // destroyed from the main loop.
    if (running == 0)
        endHeld();
    else
        QTimer::singleShot(0, &context_, [this] { endHeld(); });
}

bool Operations::stopping() const {
    return stopped_ || programEnding();
}

void Operations::forget(coro::coroutine_handle<> handle) {
    const auto ended = std::find_if(held_.begin(), held_.end(), [handle](const Task<>& task) {
        return task.handle_.address() == handle.address();
    });
    const Task<> ending = std::move(*ended);
    held_.erase(ended);
}

// The newest first, as nested waits would unwind.
void Operations::endHeld() {
    std::vector<Task<>> ending = std::move(held_);
    held_.clear();
    while (!ending.empty())
        ending.pop_back();
}

} // namespace ui
