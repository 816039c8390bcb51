// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAbstractButton;
class QLineEdit;

namespace ui {

// Enter and Return press a focused button as Space does.
void pressOnEnter(QAbstractButton* button);

// ↑ and ↓ in the box press its up and down buttons, so they run the same rules; Page Up and
// Page Down press them pageSteps times each (not at all when pageSteps is 0).
void stepWithKeys(QLineEdit* box, QAbstractButton* up, QAbstractButton* down, int pageSteps = 0);

} // namespace ui
