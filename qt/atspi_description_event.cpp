// Qt 6.4's AT-SPI bridge sends the description-changed event with a
// reference to the object where the new text belongs. Orca speaks the new
// description of the focused element from that event, and with an object
// there it fails and says nothing: a colour placed on the focused cell was
// silent. This sends the event as AT-SPI defines it, on the bridge's own
// connection, so that it comes from the application its object lives in,
// to the object's path as the bridge names it.
#include "atspi_description_event.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace kuorina {
namespace {

// The bridge's names: its connection to the accessibility bus, and the
// paths of its objects and of the application itself.
const QString BRIDGE_CONNECTION = QStringLiteral("a11y");
const QString OBJECT_PATH_PREFIX = QStringLiteral("/org/a11y/atspi/accessible/");
const QString APPLICATION_PATH = QStringLiteral("/org/a11y/atspi/accessible/root");

}  // namespace

bool sendDescriptionChange(QAccessibleInterface& accessible, const QString& description) {
    QDBusConnection bus(BRIDGE_CONNECTION);
    if (!bus.isConnected()) return false;
    // An AT-SPI event: its kind, two numbers it leaves at 0, the new value,
    // then the application, as (bus name, path).
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(APPLICATION_PATH);
    application.endStructure();
    const QString path = OBJECT_PATH_PREFIX + QString::number(QAccessible::uniqueId(&accessible));
    QDBusMessage event =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    event << QStringLiteral("accessible-description") << 0 << 0 << QVariant::fromValue(QDBusVariant(description))
          << QVariant::fromValue(application);
    return bus.send(event);
}

}  // namespace kuorina
