// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTest>

// In the browser a test program runs from start to end without giving the page control back, and
// only then does the page fire timers and show windows: a test function that waits for either, or
// for the clock to move on, is skipped there, with why.
#ifdef Q_OS_WASM
#define SKIP_IN_BROWSER(why) QSKIP("not in the browser: " why)
#else
#define SKIP_IN_BROWSER(why) static_cast<void>(0)
#endif

// Why, for the waits that cannot end there.
#define WAITS_FOR_TIMER "it waits for a timer, which the page fires only once it has control back"
#define WAITS_FOR_WINDOW                                                                           \
    "it waits for the window to be shown, which the page does only once it has control back"
