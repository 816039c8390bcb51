// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "atspievents.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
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

// An item of a bounded range's answer, as the bridge would write it: (iisv).
struct TextRange {
    int start = 0;
    int end = 0;
    QString text;
    QDBusVariant attributes;
};

QDBusArgument& operator<<(QDBusArgument& argument, const TextRange& range) {
    argument.beginStructure();
    argument << range.start << range.end << range.text << range.attributes;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TextRange& range) {
    argument.beginStructure();
    argument >> range.start >> range.end >> range.text >> range.attributes;
    argument.endStructure();
    return argument;
}

// The bridge's list is always empty: it finds no ranges.
void writeNoRanges(QDBusArgument& argument, const void*) {
    argument.beginArray(QMetaType::fromType<TextRange>());
    argument.endArray();
}

void readRanges(const QDBusArgument& argument, void*) {
    argument.beginArray();
    while (!argument.atEnd()) {
        TextRange skipped;
        argument >> skipped;
    }
    argument.endArray();
}

} // namespace

void tellShown(QAccessibleInterface* object, bool shown) {
    send(object, "StateChanged", QStringLiteral("showing"), shown ? 1 : 0, 0);
    send(object, "StateChanged", QStringLiteral("visible"), shown ? 1 : 0, 0);
}

void tellName(QAccessibleInterface* object, const QString& name) {
    send(object, "PropertyChange", QStringLiteral("accessible-name"), 0, name);
}

// The bridge's type is named only once it has made an answer: it is asked once, through the
// connection's own loop, which hands the call to the bridge without going out on the bus.
void answerBoundedRanges(QAccessibleInterface* textObject) {
    static bool registered = false;
    if (registered || !QAccessible::isActive() || !textObject || !textObject->isValid())
        return;
    QDBusConnection connection = bridgeConnection();
    if (!connection.isConnected())
        return;
    registered = true;
    QDBusMessage ask = QDBusMessage::createMethodCall(connection.baseService(), pathOf(textObject),
                                                      QStringLiteral("org.a11y.atspi.Text"),
                                                      QStringLiteral("GetBoundedRanges"));
    ask << 0 << 0 << 0 << 0 << 0u << 0u << 0u;
    // The answer fails to be written, as it would on the bus, with a warning that says so.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    connection.call(ask);
    qInstallMessageHandler(previous);
    const QMetaType ranges = QMetaType::fromName("QSpiTextRangeList");
    if (!ranges.isValid() || QDBusMetaType::typeToSignature(ranges))
        return;
    qDBusRegisterMetaType<TextRange>();
    QDBusMetaType::registerMarshallOperators(ranges, writeNoRanges, readRanges);
}

} // namespace atspi
