// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTimer>

namespace ui {

// A repeating timer's interval where 0 means stopped, not "fire as fast as possible".
inline void setTimerInterval(QTimer* timer, int milliseconds) {
    if (milliseconds <= 0) {
        timer->stop();
        timer->setInterval(0);
    } else {
        timer->start(milliseconds);
    }
}

} // namespace ui
