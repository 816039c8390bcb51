// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QObject>

#include <functional>

class QWidget;

// Keeps from a screen reader the events that tell it nothing, which Qt sends all the same:
// a write into a text box that leaves its text as it was (the live clock's, ten times a second,
// each read out again), and changes in a control that is hidden or covered (the run of the
// hands writes the covered minute box up to 720 times, a flood in which the screen reader drops
// the question). Every other event goes on to the platform as before. One per window, which
// says what of it can be reached; other windows' events all go on.
class AccessibleEventFilter : public QObject {
public:
    AccessibleEventFilter(QWidget* window, std::function<bool(const QWidget*)> reachable);
    ~AccessibleEventFilter() override;

    // Where the events that pass go: the platform's accessibility, unless tests record them.
    static void passEventsTo(QAccessible::UpdateHandler handler);

private:
    static void filter(QAccessibleEvent* event);
    bool tellsNothing(QAccessibleEvent* event) const;

    QWidget* window_;
    std::function<bool(const QWidget*)> reachable_;
};
