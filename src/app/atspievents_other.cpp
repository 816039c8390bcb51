// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "atspievents.h"

namespace atspi {

void tellShown(QAccessibleInterface*, bool) {
}
void tellName(QAccessibleInterface*, const QString&) {
}
void answerBoundedRanges(QAccessibleInterface*) {
}

} // namespace atspi
