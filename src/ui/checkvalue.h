// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCheckBox>

// A check box's value as the rules read it: 0 clear, 1 ticked.
namespace ui {

// The check box's click notification: it runs on every change of value, whether the user or
// code makes it. Qt 6.7 gave the signal a new name and its state's own type.
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
inline constexpr auto checkValueChanged = &QCheckBox::checkStateChanged;
#else
inline constexpr auto checkValueChanged = &QCheckBox::stateChanged;
#endif

inline int checkValue(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}
inline void setCheckValue(QCheckBox* box, int value) {
    box->setChecked(value == 1);
}

} // namespace ui
