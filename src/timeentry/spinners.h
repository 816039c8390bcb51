// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace ui {
class TimeBox;
}

namespace timeentry {

// One ▲ or ▼ button: the step it adds and the value at which it first writes its wrap text.
// The hour wraps through the hour rule's own mapping of 0 and 13; the minute through -1 and 60.
struct Spinner {
    int step;
    double wrapTest;
    QString wrapText;
};

inline const Spinner hourUp{+1, 12, QStringLiteral("0")};
inline const Spinner hourDown{-1, 1, QStringLiteral("13")};
inline const Spinner minuteUp{+1, 59, QStringLiteral("-1")};
inline const Spinner minuteDown{-1, 0, QStringLiteral("60")};

// Steps the box once; the caller then places the hands.
void spin(const ui::TimeBox& box, const Spinner& spinner);

} // namespace timeentry
