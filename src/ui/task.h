// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An operation that waits while the pupil may act is a coroutine returning Task:
//
//     ui::Task<> blink(QWidget& lamp) {
//         lamp.hide();
//         co_await ui::pause(0.5);            // events are handled meanwhile
//         lamp.show();
//     }
//     ui::Task<int> askColour(QDialog& dialog) { co_return co_await ui::showModal(dialog); }
//
//     ui::Scheduler scheduler;                // the way of waiting, and what waits
//     ui::Operations operations(scheduler);   // an owner's operations
//     operations.start(blink(lamp));
//
// The rules:
// - Lazy: a Task runs nothing until it is awaited (co_await) or handed to Operations::start.
// - Move-only, and it owns its coroutine: destroying a Task ends a coroutine that is waiting, and
//   what its frame holds is destroyed the normal way, so undoing a step belongs in a destructor.
// - Only a started operation can wait: pause() and showModal() ask its owner, the Operations
//   that started it, whether it may go on, and its scheduler how to wait. Once the owner is
//   stopped, an operation ends at its next wait without another step.
// - An exception that leaves a coroutine ends the program (std::terminate), as one that left a
//   Qt event handler would: operations handle their failures themselves.
// How waits nest inside one another and in which order they end: docs/nesting.md.

#include "coroutine.h"

#include <exception>
#include <optional>
#include <utility>

namespace ui {

class Operations;

namespace detail {

struct PromiseBase {
    // The operations it belongs to, given when it starts: they decide whether it may go on.
    Operations* owner = nullptr;
    // The coroutine awaiting it, once that has had to wait for it.
    coro::coroutine_handle<> continuation;
    // Kept by its owner until it ends, having waited where the wait returned to the main loop.
    bool held = false;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename Promise>
        void await_suspend(coro::coroutine_handle<Promise> handle) noexcept {
            finished(handle.promise(), handle);
        }
        void await_resume() const noexcept {}
    };

    coro::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() const noexcept { std::terminate(); }

    // Resumes whoever waits for it, or lets its owner forget it.
    static void finished(PromiseBase& promise, coro::coroutine_handle<> handle) noexcept;
};

template <typename T> struct ResultOf {
    std::optional<T> result;
    void return_value(T value) { result = std::move(value); }
    T take() { return std::move(*result); }
};

template <> struct ResultOf<void> {
    void return_void() const noexcept {}
    void take() const noexcept {}
};

// Starts a coroutine awaited by another; false when it has already ended.
bool startAwaited(PromiseBase& promise, coro::coroutine_handle<> handle,
                  coro::coroutine_handle<> awaiting, Operations* owner);

} // namespace detail

// An operation that may wait: a coroutine that starts when it is awaited (co_await) or handed to
// Operations::start, and gives a T at its end. Destroying it ends a coroutine that is waiting.
// (The rules: at the top of this file.)
template <typename T = void> class [[nodiscard]] Task {
public:
    struct promise_type : detail::PromiseBase, detail::ResultOf<T> {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept
        : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        Task ending(std::move(*this));
        handle_ = std::exchange(other.handle_, {});
        return *this;
    }
    ~Task() {
        if (handle_)
            destroyCoroutine(handle_);
    }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return false; }
        template <typename Promise> bool await_suspend(coro::coroutine_handle<Promise> awaiting) {
            return detail::startAwaited(handle.promise(), handle, awaiting,
                                        awaiting.promise().owner);
        }
        T await_resume() { return handle.promise().take(); }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    friend class Operations;
    explicit Task(Handle handle)
        : handle_(handle) {}

    Handle handle_;
};

} // namespace ui
