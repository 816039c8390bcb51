// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

class MainWindow;

// What the program's start differs in from platform to platform (platformrun_other.cpp,
// platformrun_win.cpp, platformrun_web.cpp).

// What runs beside the window for the program's run, held until it ends: on Windows its speech
// program, which the launcher starts on Linux; in the browser nothing.
std::shared_ptr<void> startCompanions();

// Puts the window on screen: on the desktop as a window of its own, in the browser as the page.
void showMainWindow(MainWindow& window);
