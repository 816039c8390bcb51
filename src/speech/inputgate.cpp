// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "inputgate.h"

#include <QCoreApplication>
#include <QEvent>

namespace speech {

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

InputGate::InputGate(EndsProgram endsProgram)
    : endsProgram_(std::move(endsProgram)) {
    // A filter on the application object sees events before their targets do, so one filter covers
    // all widgets. The application object must already exist.
    QCoreApplication::instance()->installEventFilter(this);
}

InputGate::~InputGate() {
    // The QPointer is null if the target died meanwhile, and its event is then just freed. Posting
    // hands over ownership and delivers later; sending here would run into this filter, which is
    // still installed.
    for (auto& [target, event] : held_)
        if (target)
            QCoreApplication::postEvent(target, event.release());
}

bool InputGate::eventFilter(QObject* target, QEvent* event) {
    // Input reaches a window first and then its widget; the widget decides.
    if (!target->isWidgetType() || !isUserInput(event->type()))
        return false;
    if (endsProgram_ && endsProgram_(target))
        return false;
    // Qt keeps ownership of the original event, so a clone is stored.
    held_.emplace_back(target, std::unique_ptr<QEvent>(event->clone()));
    return true;
}

} // namespace speech
