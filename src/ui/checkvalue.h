#pragma once

#include <QCheckBox>

// A check box's value as the rules read it: 0 clear, 1 ticked. QCheckBox::stateChanged is the
// click notification: it runs on every change of value, whether the user or code makes it.
namespace ui {

inline int checkValue(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}
inline void setCheckValue(QCheckBox* box, int value) {
    box->setChecked(value == 1);
}

} // namespace ui
