// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibilityevents.h"

#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// Stands between Qt's accessibility updates and the platform and drops those that carry no news.
// Qt takes a single update handler, so the static filter serves all windows and asks each
// registered AccessibleEventFilter in turn. Events that no filter rejects go to the handler in
// passed, or to the platform if that is null.
QList<AccessibleEventFilter*> filters;
QAccessible::UpdateHandler passed = nullptr;

void toPlatform(QAccessibleEvent* event) {
    // A platform plugin may offer no accessibility, in which case the event ends here.
    if (QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->notifyAccessibilityUpdate(event);
}

bool aboutContent(QAccessible::Event type) {
    switch (type) {
    case QAccessible::TextUpdated:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::ValueChanged:
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
        return true;
    default:
        return false;
    }
}

} // namespace

AccessibleEventFilter::AccessibleEventFilter(QWidget* window,
                                             std::function<bool(const QWidget*)> reachable)
    : QObject(window)
    , window_(window)
    , reachable_(std::move(reachable)) {
    filters.append(this);
    // Installing the same function again for a second window changes nothing.
    QAccessible::installUpdateHandler(filter);
}

AccessibleEventFilter::~AccessibleEventFilter() {
    filters.removeOne(this);
    // The handler goes only with the last filter, as the others still depend on it.
    if (filters.isEmpty())
        QAccessible::installUpdateHandler(nullptr);
}

void AccessibleEventFilter::passEventsTo(QAccessible::UpdateHandler handler) {
    passed = handler;
}

bool AccessibleEventFilter::tellsNothing(QAccessibleEvent* event) const {
    auto* widget = qobject_cast<QWidget*>(event->object());
    // An event built from an interface carries no object of its own, so the widget is sought
    // through the interface.
    if (!widget && event->accessibleInterface())
        widget = qobject_cast<QWidget*>(event->accessibleInterface()->object());
    // Other kinds of event, such as focus or state changes, pass even for a covered control.
    if (!widget || widget->window() != window_ || !aboutContent(event->type()))
        return false;
    return !widget->isVisible() || !reachable_(widget);
}

void AccessibleEventFilter::filter(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextUpdated) {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        // A rewrite of the same text is dropped for every window, before any filter is asked.
        if (update->textRemoved() == update->textInserted())
            return;
    }
    for (const AccessibleEventFilter* each : std::as_const(filters))
        if (each->tellsNothing(event))
            return;
    (passed ? passed : toPlatform)(event);
}
