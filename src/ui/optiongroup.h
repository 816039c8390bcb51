// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>

class QRadioButton;

namespace ui {

// Indexed option buttons that share one click handler. The click runs with the button's index
// whenever the user selects a different button, and on every select() from code, even when
// that button is already selected.
class OptionGroup : public QObject {
    Q_OBJECT

public:
    explicit OptionGroup(QObject* parent);

    // The button's index is the number of buttons added before it.
    void addButton(QRadioButton* button);
    QRadioButton* button(int index) const { return buttons_.value(index); }

    void select(int index);

signals:
    void clicked(int index);

private:
    QList<QRadioButton*> buttons_;
    bool selectingFromCode_ = false;
};

} // namespace ui
