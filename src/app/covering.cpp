// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "covering.h"

#include <QEvent>
#include <QWidget>

Covering::Covering(QObject* parent)
    : QObject(parent) {
}

// Call it once the lower controls have their children and focus policies: what is added or made
// focusable later is not picked up. The widgets are kept as plain pointers and must outlive the
// layers' use.
void Covering::add(QWidget* upper, std::initializer_list<QWidget*> lower) {
    layers_.append({upper, QList<QWidget*>(lower)});
    upper->installEventFilter(this);
    for (QWidget* control : lower) {
        QList<QWidget*> reachable = control->findChildren<QWidget*>();
        reachable.prepend(control);
        for (QWidget* widget : reachable)
            if (widget->focusPolicy() != Qt::NoFocus && !coverable_.contains(widget))
                coverable_.append(widget);
    }
    apply();
}

// Climbs from the control through its parents, so covering a container covers what is inside.
// isHidden, unlike isVisible, ignores whether the window itself is on screen yet.
bool Covering::isCovered(const QWidget* control) const {
    for (const QWidget* widget = control; widget; widget = widget->parentWidget())
        for (const Layer& layer : layers_)
            if (!layer.upper->isHidden() && layer.lower.contains(widget))
                return true;
    return false;
}

// Partly inside is enough. A control 40 wide at x = -40 ends at -1 and does not count as exposed.
bool Covering::isExposed(const QWidget* control) const {
    const QWidget* window = control->window();
    const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
    return !isCovered(control) && inWindow.intersects(window->rect());
}

// Show and hide reach a control's event filter whether or not its window is on screen yet.
bool Covering::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        apply();
    return QObject::eventFilter(watched, event);
}

void Covering::apply() {
    for (QWidget* control : std::as_const(coverable_)) {
        const bool covered = isCovered(control);
        if (covered && !policyWhileCovered_.contains(control)) {
            // The focus moves first, because taking away the policy would not remove it, and the
            // policy saved below is the one left after the move.
            if (control->hasFocus())
                dropFocus(control);
            policyWhileCovered_.insert(control, control->focusPolicy());
            control->setFocusPolicy(Qt::NoFocus);
        } else if (!covered && policyWhileCovered_.contains(control)) {
            control->setFocusPolicy(Qt::FocusPolicy(policyWhileCovered_.take(control)));
        }
    }
}

// The control shown in a covered control's place takes over its focus where it can; otherwise
// the focus goes nowhere, as it does when a focused control is hidden.
void Covering::dropFocus(QWidget* control) {
    for (const Layer& layer : layers_) {
        if (layer.upper->isHidden() || !layer.lower.contains(control))
            continue;
        // An upper control that is itself covered is passed over, since it could not keep the
        // focus.
        if (layer.upper->isEnabled() && (layer.upper->focusPolicy() & Qt::TabFocus) &&
            !isCovered(layer.upper)) {
            layer.upper->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    control->clearFocus();
}
