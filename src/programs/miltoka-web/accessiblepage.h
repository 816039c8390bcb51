// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's windows as a screen reader finds them in the page. A browser sees only the
// canvas the windows are drawn on; the page's accessible.js keeps an element for each control in
// it, from what this hands it: every shown control's role, name, value and states, anew shortly
// after anything changes, and each of the program's announcements. A screen reader's press on an
// element presses the control.
namespace accessiblepage {

// Turns the program's accessibility on (no platform of the browser's does) and keeps the page's
// elements from then on.
void start();

} // namespace accessiblepage
