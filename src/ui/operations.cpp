// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "operations.h"

#include "scheduler.h"

#include <QDialog>
#include <QTimer>

#include <algorithm>

namespace ui {

void resumeCoroutine(coro::coroutine_handle<> handle) {
    handle.resume();
}

void destroyCoroutine(coro::coroutine_handle<> handle) {
    handle.destroy();
}

namespace detail {

void PromiseBase::finished(PromiseBase& promise, coro::coroutine_handle<> handle) noexcept {
    // Either may destroy this coroutine: nothing of it is touched afterwards.
    if (const coro::coroutine_handle<> awaiting = promise.continuation)
        promise.owner->scheduler().resume(awaiting);
    else if (promise.held)
        promise.owner->forget(handle);
}

bool startAwaited(PromiseBase& promise, coro::coroutine_handle<> handle,
                  coro::coroutine_handle<> awaiting, Operations* owner) {
    promise.owner = owner;
    owner->scheduler().resume(handle);
    if (handle.done())
        return false;
    promise.continuation = awaiting;
    return true;
}

} // namespace detail

Operations::~Operations() {
    stop();
    endHeld();
}

void Operations::start(Task<> operation) {
    if (stopping())
        return;
    auto& promise = operation.handle_.promise();
    promise.owner = this;
    scheduler_.resume(operation.handle_);
    // An operation stopped at a wait is destroyed with the task.
    if (operation.handle_.done() || stopping())
        return;
    promise.held = true;
    held_.push_back(std::move(operation));
}

void Operations::stop() {
    stopped_ = true;
    // A dialog waited on nested closes its own loop; waiting resumable, its wait ends.
    for (QDialog* dialog : std::vector<QDialog*>(dialogs_))
        if (dialog->isVisible())
            dialog->reject();
    // A coroutine that is running cannot be destroyed: it stops at its next wait, and is
    // destroyed from the main loop.
    if (!scheduler_.running())
        endHeld();
    else
        QTimer::singleShot(0, &context_, [this] { endHeld(); });
}

bool Operations::stopping() const {
    return stopped_ || scheduler_.programEnding();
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
