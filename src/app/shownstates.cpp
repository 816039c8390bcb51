// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shownstates.h"

#include "atspievents.h"

#include <QApplication>
#include <QWidget>

// Watches the whole application's events for widgets shown or hidden in one window, and starts a
// timer that walks the window's accessible tree once the handling is over. The walk's result is
// compared with what was told last, and only the differences are sent. The first round has nothing
// to compare with, so it tells every object found.
ShownStates::ShownStates(QWidget* window)
    : QObject(window)
    , window_(window) {
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &ShownStates::tellChanges);
    qApp->installEventFilter(this);
}

// The changes of one event's handling are told together, once it has returned.
bool ShownStates::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) &&
        QAccessible::isActive() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_)
        pending_.start();
    // The event is only observed and must go on to its widget.
    return false;
}

void ShownStates::collect(QAccessibleInterface* object, QHash<QAccessible::Id, bool>& shown) const {
    for (int i = 0; i < object->childCount(); ++i) {
        QAccessibleInterface* child = object->child(i);
        // An invalid child is skipped with everything below it.
        if (!child || !child->isValid())
            continue;
        shown.insert(QAccessible::uniqueId(child), !child->state().invisible);
        collect(child, shown);
    }
}

// What has left the tree (a control now covered) is out of view too.
void ShownStates::tellChanges() {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window_);
    if (!root)
        return;
    QHash<QAccessible::Id, bool> shown;
    collect(root, shown);
    // If A and B were told visible and now only A is found, hidden, this loop tells B hidden and
    // the next one A.
    for (auto [id, was] : told_.asKeyValueRange())
        if (was && !shown.contains(id))
            atspi::tellShown(QAccessible::accessibleInterface(id), false);
    for (auto [id, now] : shown.asKeyValueRange())
        if (!told_.contains(id) || told_.value(id) != now)
            atspi::tellShown(QAccessible::accessibleInterface(id), now);
    // Replacing the whole table also forgets objects that left the tree, so one that returns is
    // told afresh.
    told_ = shown;
}
