#include "Platform/LinuxIdleTime.h"

#include "Support/PresenceMockBus.h"
#include "Support/PresenceXvfb.h"

#include <gtest/gtest.h>

namespace {

const QString mutterPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString saverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
// A display name no server can have, so the X fallback answers nothing at
// once. A number would do only while nothing listens on its TCP port, which
// the X library tries after the local socket.
const QByteArray noDisplay = ":none";

class LinuxIdleTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivateBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        bus = std::make_unique<PrivateBus>();
        ASSERT_TRUE(bus->isRunning());
        peer = std::make_unique<MockPeer>(*bus);
        client = bus->connect();
    }

    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<MockPeer> peer;
    QDBusConnection client { QString() };
};

TEST_F(LinuxIdleTimeTest, AsksMutterFirst)
{
    ASSERT_TRUE(peer->own("org.gnome.Mutter.IdleMonitor"));
    ASSERT_TRUE(peer->own("org.freedesktop.ScreenSaver"));
    peer->reply(mutterPath, "GetIdletime", { QVariant::fromValue(qulonglong(123500)) });
    peer->reply(saverPath, "GetSessionIdleTime", { QVariant::fromValue(uint(9000)) });
    LinuxIdleTime idle(client, noDisplay);
    EXPECT_EQ(idle.secondsSinceLastInput(), 123.5);
    EXPECT_EQ(peer->calls("GetSessionIdleTime"), 0);
}

TEST_F(LinuxIdleTimeTest, FallsBackToTheScreenSaverService)
{
    ASSERT_TRUE(peer->own("org.freedesktop.ScreenSaver"));
    peer->reply(saverPath, "GetSessionIdleTime", { QVariant::fromValue(uint(9000)) });
    LinuxIdleTime idle(client, noDisplay);
    EXPECT_EQ(idle.secondsSinceLastInput(), 9.0);
}

TEST_F(LinuxIdleTimeTest, ServiceThatFailsOrAnswersOddlyIsPassedOver)
{
    ASSERT_TRUE(peer->own("org.gnome.Mutter.IdleMonitor"));
    ASSERT_TRUE(peer->own("org.freedesktop.ScreenSaver"));
    peer->reply(mutterPath, "GetIdletime", { QString("soon") });
    peer->handle(saverPath, "GetSessionIdleTime", [](const QDBusMessage &call) {
        return call.createErrorReply("org.freedesktop.DBus.Error.NotSupported", "no");
    });
    LinuxIdleTime idle(client, noDisplay);
    EXPECT_EQ(idle.secondsSinceLastInput(), std::nullopt);
}

TEST_F(LinuxIdleTimeTest, HungServiceIsGivenUpQuickly)
{
    ASSERT_TRUE(peer->own("org.gnome.Mutter.IdleMonitor"));
    ASSERT_TRUE(peer->own("org.freedesktop.ScreenSaver"));
    peer->handle(mutterPath, "GetIdletime", [](const QDBusMessage &) { return QDBusMessage(); });
    peer->reply(saverPath, "GetSessionIdleTime", { QVariant::fromValue(uint(4000)) });
    LinuxIdleTime idle(client, noDisplay);
    EXPECT_EQ(idle.secondsSinceLastInput(), 4.0);
}

TEST_F(LinuxIdleTimeTest, NothingAnswersIsUnknown)
{
    LinuxIdleTime idle(client, noDisplay);
    EXPECT_EQ(idle.secondsSinceLastInput(), std::nullopt);
}

} // namespace

namespace {

TEST(LinuxIdleTimeX11, FallsBackToTheXServer)
{
    if (!PrivateBus::available() || !PrivateXServer::available())
        GTEST_SKIP() << "dbus-daemon or Xvfb is not installed";
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    PrivateXServer x;
    ASSERT_TRUE(x.isRunning());
    LinuxIdleTime idle(bus.connect(), x.name());
    const auto seconds = idle.secondsSinceLastInput();
    ASSERT_TRUE(seconds);
    EXPECT_GE(*seconds, 0.0);
    EXPECT_LT(*seconds, 600.0); // the server has just started
}

} // namespace
