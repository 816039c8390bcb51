// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "task.h"
#include "waitstack.h"

#include <QMetaObject>

class QDialog;

namespace ui {

// What co_await showModal(dialog) waits with: the dialog, modal over its parent, until it is
// closed; gives its result (QDialog::Accepted or Rejected). Waiting nested it runs its own loop
// (exec); waiting resumable it is opened (open) and its closing resumes the operation. Stopping
// the owner rejects the dialog, and the operation ends there.
class [[nodiscard]] ModalDialog {
public:
    explicit ModalDialog(QDialog& dialog)
        : dialog_(dialog) {}
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;
    ~ModalDialog();

    bool await_ready() const noexcept { return false; }
    template <typename Promise> bool await_suspend(coro::coroutine_handle<Promise> handle) {
        return suspend(handle, *handle.promise().owner);
    }
    int await_resume() const noexcept { return result_; }

private:
    bool suspend(coro::coroutine_handle<> handle, Operations& owner);

    QDialog& dialog_;
    Operations* owner_ = nullptr; // whose operation waits on the dialog
    int result_ = 0;
    QMetaObject::Connection closed_;
    detail::PendingWait wait_;
};

inline ModalDialog showModal(QDialog& dialog) {
    return ModalDialog(dialog);
}

} // namespace ui
