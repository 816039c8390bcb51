// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modaldialog.h"

#include "operations.h"
#include "pause.h"

#include <QDialog>

namespace ui {

ModalDialog::~ModalDialog() {
    QObject::disconnect(closed_);
    detail::unlistWait(wait_);
}

bool ModalDialog::suspend(coro::coroutine_handle<> handle, Operations* owner) {
    if (detail::stopping(owner))
        return true;
    if (waiting() == Waiting::Nested) {
        result_ = dialog_.exec();
        return detail::stopping(owner);
    }
    wait_.handle = handle;
    wait_.owner = owner;
    closed_ = QObject::connect(&dialog_, &QDialog::finished, &dialog_, [this](int result) {
        result_ = result;
        detail::endWaitNow(wait_);
    });
    detail::listWait(wait_);
    dialog_.open();
    return true;
}

} // namespace ui
