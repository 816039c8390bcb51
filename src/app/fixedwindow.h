// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Qt>

class QWidget;

// The title bar of the program's fixed windows: a caption, the system menu and a close box,
// and nothing to minimise or maximise them with.
inline constexpr Qt::WindowFlags fixedWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                                    Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                    Qt::WindowCloseButtonHint;

// Asks the window manager, as far as the platform has a way to ask, to let the user neither
// move nor resize the window, nor minimise or maximise it: only close it. The request is made
// again each time the window is shown, after Qt's own hints, which would otherwise replace it.
// A window that a window manager minimises all the same (some keep their minimise button
// whatever the hints say) comes straight back.
void pinInPlace(QWidget* window);
