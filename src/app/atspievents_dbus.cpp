// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "atspievents.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace atspi {

namespace {

// Qt's bridge names its connection to the accessibility bus so.
QDBusConnection bridgeConnection() {
    return QDBusConnection(QStringLiteral("a11y"));
}

QString pathOf(QAccessibleInterface* object) {
    return QStringLiteral("/org/a11y/atspi/accessible/") +
           QString::number(QAccessible::uniqueId(object));
}

// An event of the Object interface, in the form the bridge sends its own: the kind, two
// details, a value, and the application that sends it.
void send(QAccessibleInterface* object, const char* member, const QString& kind, int detail,
          const QVariant& value) {
    if (!QAccessible::isActive() || !object || !object->isValid())
        return;
    QDBusConnection connection = bridgeConnection();
    if (!connection.isConnected())
        return;
    QDBusArgument application;
    application.beginStructure();
    application << connection.baseService()
                << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
    application.endStructure();
    QDBusMessage event = QDBusMessage::createSignal(
        pathOf(object), QStringLiteral("org.a11y.atspi.Event.Object"), QLatin1String(member));
    event << kind << detail << 0 << QVariant::fromValue(QDBusVariant(value))
          << QVariant::fromValue(application);
    connection.send(event);
}

} // namespace

void tellShown(QAccessibleInterface* object, bool shown) {
    send(object, "StateChanged", QStringLiteral("showing"), shown ? 1 : 0, 0);
    send(object, "StateChanged", QStringLiteral("visible"), shown ? 1 : 0, 0);
}

void tellName(QAccessibleInterface* object, const QString& name) {
    send(object, "PropertyChange", QStringLiteral("accessible-name"), 0, name);
}

} // namespace atspi
