// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optiongroup.h"

#include <QRadioButton>

namespace ui {

// Turns the toggles of several radio buttons into one indexed signal, which select() emits itself.
OptionGroup::OptionGroup(QObject* parent)
    : QObject(parent) {
}

void OptionGroup::addButton(QRadioButton* button) {
    const int index = int(buttons_.size());
    buttons_.append(button);
    connect(button, &QRadioButton::toggled, this, [this, index](bool on) {
        // The button losing the selection toggles too, with on false.
        if (on && !selectingFromCode_)
            emit clicked(index);
    });
}

void OptionGroup::select(int index) {
    QRadioButton* chosen = button(index);
    if (!chosen)
        return;
    // Without this, a changed selection would emit clicked twice.
    selectingFromCode_ = true;
    chosen->setChecked(true);
    selectingFromCode_ = false;
    emit clicked(index);
}

} // namespace ui
