// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "task.h"

#include <QObject>

#include <vector>

class QDialog;

namespace ui {

class Scheduler;

// The operations of one owner that wait while the pupil may act (a run of the hands, the
// walk-through, a dialog), waiting the way its scheduler waits. Stopping is for good: none takes
// another step, a dialog one waits on is rejected, and none starts again.
class Operations {
public:
    explicit Operations(Scheduler& scheduler)
        : scheduler_(scheduler) {}
    Operations(const Operations&) = delete;
    Operations& operator=(const Operations&) = delete;
    // Stops them, as stop() does, and ends those waiting at once.
    ~Operations();

    Scheduler& scheduler() const { return scheduler_; }
    // Starts an operation, unless they are stopped: then it never starts. Waiting nested, it has
    // ended when this returns; waiting resumable, it goes on from the main loop and is kept here
    // until it ends.
    void start(Task<> operation);
    // Every operation started here ends at its next wait, those waiting now at once.
    void stop();
    // Stopped, or the program is ending.
    bool stopping() const;

private:
    friend struct detail::PromiseBase;
    friend class ModalDialog;
    void forget(coro::coroutine_handle<> handle);
    void endHeld();

    Scheduler& scheduler_;
    std::vector<Task<>> held_;
    std::vector<QDialog*> dialogs_; // that operations wait on now, each until it closes
    bool stopped_ = false;
    QObject context_; // ends the held operations later when stopped from inside one
};

} // namespace ui
