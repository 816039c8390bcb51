// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scheduler.h"

namespace ui {

// The browser runs no event loop inside another.
Waiting platformWaiting() {
    return Waiting::Resumable;
}

} // namespace ui
