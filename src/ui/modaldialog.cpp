// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modaldialog.h"

#include "operations.h"
#include "scheduler.h"

#include <QDialog>

#include <algorithm>

namespace ui {

// Waits on a dialog either inside exec() or through a listed wait that the dialog's finished
// signal ends. The owner lists the dialog from suspend() until this destructor, so that stopping
// can reject it.
ModalDialog::~ModalDialog() {
    QObject::disconnect(closed_);
    detail::unlistWait(wait_);
    if (owner_) {
        std::vector<QDialog*>& dialogs = owner_->dialogs_;
        dialogs.erase(std::find(dialogs.begin(), dialogs.end(), &dialog_));
    }
}

bool ModalDialog::suspend(coro::coroutine_handle<> handle, Operations& owner) {
    if (owner.stopping())
        return true;
    owner_ = &owner;
    owner.dialogs_.push_back(&dialog_);
    Scheduler& scheduler = owner.scheduler();
    if (scheduler.waiting() == Waiting::Nested) {
        result_ = dialog_.exec();
        // False lets the coroutine go on at once with the result; true leaves it suspended.
        return owner.stopping();
    }
    wait_.handle = handle;
    wait_.owner = &owner;
    closed_ =
        QObject::connect(&dialog_, &QDialog::finished, &dialog_, [this, &scheduler](int result) {
            result_ = result;
            scheduler.waits().endNow(wait_);
        });
    // Connected and listed before opening, so no closing can come too early.
    scheduler.waits().list(wait_);
    dialog_.open();
    return true;
}

} // namespace ui
