// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace ui {

// A caption as shown: a lone carriage return breaks the line, as does a CR LF pair.
QString displayedCaption(const QString& caption);

} // namespace ui
