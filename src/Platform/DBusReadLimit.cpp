#include "Platform/DBusReadLimit.h"

#include <dbus/dbus.h>

#include <limits>

bool DBusReadLimit::lift(const QDBusConnection &bus)
{
    // Qt D-Bus and this file share the one libdbus of the process.
    auto *connection = static_cast<DBusConnection *>(bus.internalPointer());
    if (!connection)
        return false;
    dbus_connection_set_max_received_size(connection, std::numeric_limits<long>::max());
    return true;
}
