#include "Support/PresenceMockBus.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <gtest/gtest.h>

namespace {

// The names the platform tests and the end-to-end script give to stand-ins,
// each of which a desktop installs a real service for.
const QStringList desktopNames {
    QStringLiteral("org.freedesktop.portal.Desktop"),
    QStringLiteral("org.kde.StatusNotifierWatcher"),
    QStringLiteral("org.freedesktop.ScreenSaver"),
    QStringLiteral("org.gnome.Mutter.IdleMonitor"),
    QStringLiteral("org.freedesktop.login1"),
    QStringLiteral("org.a11y.Bus"),
};

// The private bus starts nothing installed on the machine: a call to a
// desktop's service finds no one rather than starting the real one, and the
// stand-in then takes its name.
TEST(PrivateBus, ActivatesNothingInstalledAndEveryStandInGetsItsName)
{
    if (!PrivateBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning()) << "no bus on " << qPrintable(PrivateBus::configFile());
    QDBusConnection client = bus.connect();
    ASSERT_TRUE(client.isConnected());

    const QDBusReply<QStringList> activatable
        = client.interface()->call(QStringLiteral("ListActivatableNames"));
    ASSERT_TRUE(activatable.isValid()) << qPrintable(activatable.error().message());
    EXPECT_EQ(activatable.value(), QStringList { QStringLiteral("org.freedesktop.DBus") });

    MockPeer standIn(bus);
    for (const QString &name : desktopNames) {
        SCOPED_TRACE(qPrintable(name));
        // Auto-start is on for a plain call: on the system's session
        // configuration this starts the installed service.
        const QDBusMessage reply = client.call(QDBusMessage::createMethodCall(
            name, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"));
        EXPECT_TRUE(standIn.own(name));
    }
}

} // namespace
