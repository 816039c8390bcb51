// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;

// A window of the program that another client destroys (a tool that closes windows by force,
// say) is closed as its close box would close it: the main window ends the program, a dialog
// is cancelled, the version window goes. Qt would otherwise keep such a window open, unseen,
// and whatever waits on it would wait for ever. Where the platform cannot destroy a program's
// window from outside, this does nothing.
void closeWindowsDestroyedElsewhere(QApplication& application);
