// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/mainwindow.h"

#include <QString>

#include <memory>

// A main window started at a fixed time of day.
inline std::unique_ptr<MainWindow> startedAt(const QString& timeOfDay) {
    return std::make_unique<MainWindow>([timeOfDay] { return timeOfDay; });
}
