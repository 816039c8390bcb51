// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "destroyedwindows.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

// Qt selects StructureNotify on its windows, so each window's destruction reaches the program
// as DestroyNotify; Qt itself makes nothing of it. A window that Qt destroys itself no longer
// belongs to its widget by then, so only those destroyed by others match a visible widget.
class DestroyedWindowWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit DestroyedWindowWatch(QObject* parent)
        : QObject(parent) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const xcb_window_t window = static_cast<const xcb_destroy_notify_event_t*>(message)->window;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->internalWinId() != window || !widget->isVisible())
                continue;
            // Once the event has been handled: the close may run a dialog's end, and with it
            // the operation that waited on it.
            QMetaObject::invokeMethod(widget, &QWidget::close, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void closeWindowsDestroyedElsewhere(QApplication& application) {
    // Offscreen, there is no X server.
    if (QApplication::platformName() != QLatin1String("xcb"))
        return;
    application.installNativeEventFilter(new DestroyedWindowWatch(&application));
}
