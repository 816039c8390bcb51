// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/scheduler.h"

class MainWindow;

// The CPU time the whole process has used so far, in seconds.
double processCpuSeconds();

// Runs the event loop for a second to let the window settle, then for the given seconds, and
// returns the CPU time the whole process used in those seconds.
double cpuSecondsOver(double seconds);

// Runs the hands to the question's time the given way, through the window's scheduler, and
// returns once the run has ended.
void runHands(MainWindow& window, ui::Scheduler& scheduler, ui::Waiting way);
