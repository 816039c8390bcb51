// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/scheduler.h"

#include <QCoreApplication>
#include <QTest>

Q_DECLARE_METATYPE(ui::Waiting)

// A row for each way of waiting, for a test that runs once with each. The browser runs no event
// loop inside another, so there the nested way has no row.
inline void addWaitingRows() {
    QTest::addColumn<ui::Waiting>("waiting");
#ifndef Q_OS_WASM
    QTest::newRow("nested") << ui::Waiting::Nested;
#endif
    QTest::newRow("resumable") << ui::Waiting::Resumable;
}

// Lets the operations begun go on to their end: waiting nested they already have; waiting
// resumable the main loop's events are handled until none waits. (Waiting for more events
// would be kinder to the processor, but under wine it can sleep for seconds with a timer due.)
inline void finishOperations(ui::Scheduler& scheduler) {
    while (scheduler.operationsWaiting())
        QCoreApplication::processEvents();
}
