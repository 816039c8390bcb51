// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "twips.h"

#include <QWidget>

namespace ui {

void placeWidget(QWidget* widget, double left, double top, double width, double height) {
    widget->setGeometry(pixelRect(left, top, width, height).toRect());
}

} // namespace ui
