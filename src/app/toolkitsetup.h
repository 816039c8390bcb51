// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;

// What the program asks of Qt before its first window: the Fusion style (see programstyle.h),
// the menus in the window, Qt's own Japanese texts for its dialogs and buttons, and no settings
// of Qt's own stored anywhere (the colour dialog would otherwise keep its custom colours in a file
// from one run to the next).
void setUpToolkit(QApplication& application);
