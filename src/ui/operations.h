// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "task.h"

#include <QObject>

#include <vector>

namespace ui {

// The operations of one owner that wait while the child may act (a run of the hands, the
// walk-through, a dialog). When the owner stops them, none takes another step.
class Operations {
public:
    Operations() = default;
    Operations(const Operations&) = delete;
    Operations& operator=(const Operations&) = delete;
    ~Operations();

    // Starts an operation. Waiting nested, it has ended when this returns; waiting resumable, it
    // goes on from the main loop and is kept here until it ends.
    void start(Task<> operation);
    // Every operation started here ends at its next wait, those waiting now at once.
    void stop();
    // Stopped, or the program is ending.
    bool stopping() const;

private:
    friend struct detail::PromiseBase;
    void forget(coro::coroutine_handle<> handle);
    void endHeld();

    std::vector<Task<>> held_;
    bool stopped_ = false;
    QObject context_; // ends the held operations later when stopped from inside one
};

namespace detail {

// Whether an operation of the owner (none: the program's) must stop at its wait.
bool stopping(const Operations* owner);

} // namespace detail

} // namespace ui
