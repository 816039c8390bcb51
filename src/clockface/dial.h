// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

namespace ui {
class SurfaceCircle;
class SurfaceLabel;
} // namespace ui

namespace clockface {

// The controls the dial is made from. Each template is element 0 of its group, named
// "group(0)"; its copies are named after it.
struct DialParts {
    ui::SurfaceLabel* dotTemplate = nullptr;
    ui::SurfaceLabel* numeralTemplate = nullptr;
    ui::SurfaceLabel* minuteLabelTemplate = nullptr;
    ui::SurfaceCircle* rim = nullptr;
    ui::SurfaceLabel* hourUnit = nullptr;   // "じ"
    ui::SurfaceLabel* minuteUnit = nullptr; // "ふん"
};

// The clock's dial: sixty minute dots, twelve numerals, twelve minute labels shown on request,
// the rim and two unit labels. Copies of the three templates are made once, by build().
class Dial {
public:
    explicit Dial(const DialParts& parts);

    void build();

    // The minute-dial check box's rule: value 1 shows the minute labels and both unit labels,
    // any other value hides them.
    void showMinuteDial(int checkValue);

    // Index 0 is the template; indices outside the group give nullptr.
    ui::SurfaceLabel* dot(int index) const { return dots_.value(index); }
    ui::SurfaceLabel* numeral(int index) const { return numerals_.value(index); }
    ui::SurfaceLabel* minuteLabel(int index) const { return minuteLabels_.value(index); }

private:
    DialParts parts_;
    QList<ui::SurfaceLabel*> dots_;
    QList<ui::SurfaceLabel*> numerals_;
    QList<ui::SurfaceLabel*> minuteLabels_;
};

} // namespace clockface
