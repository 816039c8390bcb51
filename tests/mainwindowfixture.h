// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/mainwindow.h"

#include <QString>

#include <memory>

// A main window started at a fixed time of day; without a scheduler, with one of its own that
// waits the platform's way in real time.
inline std::unique_ptr<MainWindow> startedAt(const QString& timeOfDay,
                                             ui::Scheduler* scheduler = nullptr) {
    return std::make_unique<MainWindow>([timeOfDay] { return timeOfDay; }, nullptr, nullptr,
                                        scheduler);
}
