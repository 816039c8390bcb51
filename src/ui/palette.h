// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

namespace ui {

// The sixteen-colour text-mode palette; n outside 0 to 15 gives an invalid colour.
QColor paletteColour(int n);

// The desktop's own colours, as the current application palette has them.
enum class SystemColour { ButtonFace, ButtonText, ButtonShadow, ButtonHighlight, WindowText };
QColor systemColour(SystemColour which);

} // namespace ui
