// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scheduler.h"

namespace ui {

// The desktop's: a wait runs an event loop of its own.
Waiting platformWaiting() {
    return Waiting::Nested;
}

} // namespace ui
