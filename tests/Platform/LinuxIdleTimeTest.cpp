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
    EXPECT_EQ(idle.source(), std::nullopt);
}

// The idle poll reads every 2 s while the user is away: a service that
// failed once is not asked again, and the one that answered is asked alone.
TEST_F(LinuxIdleTimeTest, KeepsTheSourceThatAnsweredAndSkipsTheOnesThatFailed)
{
    ASSERT_TRUE(peer->own("org.gnome.Mutter.IdleMonitor"));
    ASSERT_TRUE(peer->own("org.freedesktop.ScreenSaver"));
    peer->handle(mutterPath, "GetIdletime", [](const QDBusMessage &call) {
        return call.createErrorReply("org.freedesktop.DBus.Error.UnknownMethod", "no");
    });
    peer->reply(saverPath, "GetSessionIdleTime", { QVariant::fromValue(uint(7000)) });
    LinuxIdleTime idle(client, noDisplay);
    for (int read = 0; read < 5; ++read)
        EXPECT_EQ(idle.secondsSinceLastInput(), 7.0);
    EXPECT_EQ(idle.source(), LinuxIdleTime::Source::ScreenSaver);
    EXPECT_EQ(peer->calls("GetIdletime"), 1);
    EXPECT_EQ(peer->calls("GetSessionIdleTime"), 5);
}

TEST_F(LinuxIdleTimeTest, WhenNothingCanTellNothingIsAskedAgain)
{
    ASSERT_TRUE(peer->own("org.gnome.Mutter.IdleMonitor"));
    ASSERT_TRUE(peer->own("org.freedesktop.ScreenSaver"));
    const auto refuse = [](const QDBusMessage &call) {
        return call.createErrorReply("org.freedesktop.DBus.Error.NotSupported", "no");
    };
    peer->handle(mutterPath, "GetIdletime", refuse);
    peer->handle(saverPath, "GetSessionIdleTime", refuse);
    LinuxIdleTime idle(client, noDisplay);
    for (int read = 0; read < 5; ++read)
        EXPECT_EQ(idle.secondsSinceLastInput(), std::nullopt);
    EXPECT_EQ(peer->calls("GetIdletime"), 1);
    EXPECT_EQ(peer->calls("GetSessionIdleTime"), 1);
}

// The source in use that starts failing is dropped on that read, which the
// next source answers; the failed one is not asked again.
TEST_F(LinuxIdleTimeTest, SourceThatStopsAnsweringIsReplacedOnTheSameRead)
{
    ASSERT_TRUE(peer->own("org.gnome.Mutter.IdleMonitor"));
    ASSERT_TRUE(peer->own("org.freedesktop.ScreenSaver"));
    peer->reply(mutterPath, "GetIdletime", { QVariant::fromValue(qulonglong(2000)) });
    peer->reply(saverPath, "GetSessionIdleTime", { QVariant::fromValue(uint(3000)) });
    LinuxIdleTime idle(client, noDisplay);
    EXPECT_EQ(idle.secondsSinceLastInput(), 2.0);
    peer->handle(mutterPath, "GetIdletime", [](const QDBusMessage &call) {
        return call.createErrorReply("org.freedesktop.DBus.Error.Failed", "gone wrong");
    });
    EXPECT_EQ(idle.secondsSinceLastInput(), 3.0);
    EXPECT_EQ(idle.secondsSinceLastInput(), 3.0);
    EXPECT_EQ(idle.source(), LinuxIdleTime::Source::ScreenSaver);
    EXPECT_EQ(peer->calls("GetIdletime"), 2);
    EXPECT_EQ(peer->calls("GetSessionIdleTime"), 2);
}

// The choice is made again when the services on the bus change: a preferred
// one that appears takes over, and when the one in use goes the next one is
// asked, without a failing call to the one that went.
TEST_F(LinuxIdleTimeTest, ChoosesAgainWhenAServiceAppearsOrGoes)
{
    ASSERT_TRUE(peer->own("org.freedesktop.ScreenSaver"));
    peer->reply(saverPath, "GetSessionIdleTime", { QVariant::fromValue(uint(3000)) });
    peer->reply(mutterPath, "GetIdletime", { QVariant::fromValue(qulonglong(2000)) });
    LinuxIdleTime idle(client, noDisplay);
    EXPECT_EQ(idle.secondsSinceLastInput(), 3.0);
    EXPECT_EQ(idle.secondsSinceLastInput(), 3.0);
    EXPECT_EQ(idle.source(), LinuxIdleTime::Source::ScreenSaver);

    ASSERT_TRUE(peer->own("org.gnome.Mutter.IdleMonitor"));
    ASSERT_TRUE(processEventsUntil([&] { return !idle.source(); }));
    EXPECT_EQ(idle.secondsSinceLastInput(), 2.0);
    EXPECT_EQ(idle.secondsSinceLastInput(), 2.0);
    EXPECT_EQ(idle.source(), LinuxIdleTime::Source::Mutter);
    EXPECT_EQ(peer->calls("GetSessionIdleTime"), 2);

    peer->release("org.gnome.Mutter.IdleMonitor");
    ASSERT_TRUE(processEventsUntil([&] { return !idle.source(); }));
    EXPECT_EQ(idle.secondsSinceLastInput(), 3.0);
    EXPECT_EQ(idle.source(), LinuxIdleTime::Source::ScreenSaver);
    EXPECT_EQ(peer->calls("GetIdletime"), 2);
    EXPECT_EQ(peer->calls("GetSessionIdleTime"), 3);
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

// As on Xfce: Mutter is absent and the screensaver's name is owned by a
// service that answers the question with an error. After the first read
// only the X server is asked.
TEST(LinuxIdleTimeX11, DesktopWhoseServicesCannotTellAsksTheXServerAlone)
{
    if (!PrivateBus::available() || !PrivateXServer::available())
        GTEST_SKIP() << "dbus-daemon or Xvfb is not installed";
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    PrivateXServer x;
    ASSERT_TRUE(x.isRunning());
    MockPeer peer(bus);
    ASSERT_TRUE(peer.own("org.freedesktop.ScreenSaver"));
    peer.handle(saverPath, "GetSessionIdleTime", [](const QDBusMessage &call) {
        return call.createErrorReply("org.freedesktop.DBus.Error.NotSupported", "not implemented");
    });
    LinuxIdleTime idle(bus.connect(), x.name());
    for (int read = 0; read < 5; ++read)
        ASSERT_TRUE(idle.secondsSinceLastInput());
    EXPECT_EQ(idle.source(), LinuxIdleTime::Source::X11);
    EXPECT_EQ(peer.calls("GetSessionIdleTime"), 1);
}

} // namespace
