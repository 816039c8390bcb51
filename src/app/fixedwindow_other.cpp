// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fixedwindow.h"

// Other platforms offer no request beyond the fixed size and the missing minimise and
// maximise buttons that the window's flags already give.
void pinInPlace(QWidget*) {
}
