#pragma once

#include <QDBusConnection>

// libdbus stops reading a connection while the messages it has read and not
// yet freed hold more bytes than a limit (63 MiB unless set), and reads on
// once enough of them are freed. Qt D-Bus reads on a thread of its own, but
// a call to one of our objects is freed where its last copy goes, on the
// main thread; the read watch that libdbus switches back on from there never
// reaches Qt's socket notifier, which refuses a change from another thread.
// One message over the limit thus left the connection unread for good: no
// answer to any call, a tray item that no click opens, a quit that waits out
// its calls to the bus.
namespace DBusReadLimit {

// Sets the connection's limit beyond any count of bytes it can reach, so
// that libdbus never stops reading it. The session bus lets only the user's
// own processes reach us, and it caps each message at 128 MiB; applications
// on GLib's D-Bus have no such limit at all. False when the connection has
// no libdbus connection behind it.
bool lift(const QDBusConnection &bus);

} // namespace DBusReadLimit
