// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// What several parts of the window share for the run; never saved. Zero or false at start
// unless start-up sets it.
struct FormState {
    bool hintOn = false;
    qint16 stepMinutes = 0;
    qint16 liveHour = 0;
    bool animateOn = false;
};
