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
    QCoreApplication::instance()->installEventFilter(this);
}

bool InputGate::eventFilter(QObject* target, QEvent* event) {
    // Input reaches a window first and then its widget; the widget decides.
    if (!target->isWidgetType() || !isUserInput(event->type()))
        return false;
    return !(endsProgram_ && endsProgram_(target));
}

} // namespace speech
