// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QLineEdit;
class QString;

namespace ui {

// An hour above 12 brought into 1 to 12 in one step, however many twelves it holds: 20 gives
// 8, 24 gives 12. Hours up to 12 come back as they are.
double twelveHour(double hour);

// One box of the time. Its text is the state, so there is no copy of the number: reading
// converts the text, and writing replaces it, which runs the box's rule before it returns.
class TimeBox {
public:
    explicit TimeBox(QLineEdit* box)
        : box_(box) {}

    QLineEdit& box() const { return *box_; }
    QString text() const;
    double value() const;
    // Whether the text reads as the number 0, as a minute on the hour does.
    bool readsAsZero() const { return value() == 0; }

    // Writes a number in plain decimal form (7, not 07), or a text as it stands.
    void write(double value) const;
    void write(const QString& text) const;

private:
    QLineEdit* box_;
};

// The time the readout shows: the hour and minute boxes and the hidden second box.
struct TimeBoxes {
    TimeBox hour;
    TimeBox minute;
    TimeBox second;
};

} // namespace ui
