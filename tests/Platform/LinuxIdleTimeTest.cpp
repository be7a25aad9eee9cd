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

namespace {

// A watch for input on an X server of the test's own, with the user idle
// for longer than the watch's threshold.
class LinuxIdleTimeWatch : public ::testing::Test
{
protected:
    static constexpr double threshold = 0.05;

    void SetUp() override
    {
        if (!PrivateBus::available() || !PrivateXServer::available())
            GTEST_SKIP() << "dbus-daemon or Xvfb is not installed";
        ASSERT_TRUE(bus.isRunning());
        x = std::make_unique<PrivateXServer>();
        ASSERT_TRUE(x->isRunning());
        idle = std::make_unique<LinuxIdleTime>(bus.connect(), x->name());
        ASSERT_TRUE(processEventsUntil([&] { return idle->secondsSinceLastInput() > 2 * threshold; }));
        ASSERT_EQ(idle->source(), LinuxIdleTime::Source::X11);
    }
    void TearDown() override { idle.reset(); }

    // Input as the user's: the X server's idle time starts again from 0.
    void touch()
    {
        XForceScreenSaver(x->display(), ScreenSaverReset);
        XSync(x->display(), 0);
    }

    PrivateBus bus;
    std::unique_ptr<PrivateXServer> x;
    std::unique_ptr<LinuxIdleTime> idle;
    int calls = 0;
    std::function<void()> back = [this] { ++calls; };
};

TEST_F(LinuxIdleTimeWatch, InputIsToldByTheXServer)
{
    ASSERT_TRUE(idle->watchForInput(threshold, back));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);

    touch();
    ASSERT_TRUE(processEventsUntil([&] { return calls > 0; }));
    EXPECT_LT(*idle->secondsSinceLastInput(), 5.0);

    // The watch ended with its call; a later one goes off again.
    ASSERT_TRUE(processEventsUntil([&] { return idle->secondsSinceLastInput() > 2 * threshold; }));
    ASSERT_TRUE(idle->watchForInput(threshold, back));
    touch();
    ASSERT_TRUE(processEventsUntil([&] { return calls == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 2);
}

// Input that came before the watch began is told as well, from the event
// loop rather than inside the call.
TEST_F(LinuxIdleTimeWatch, UserAlreadyBackIsToldAtOnce)
{
    ASSERT_TRUE(idle->watchForInput(600, back));
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(processEventsUntil([&] { return calls > 0; }));
}

TEST_F(LinuxIdleTimeWatch, EndedWatchIsNotToldOfInput)
{
    ASSERT_TRUE(idle->watchForInput(600, back)); // its call is on its way
    idle->stopWatching();
    ASSERT_TRUE(idle->watchForInput(threshold, back));
    idle->stopWatching();
    touch();
    // A read is a round trip on the same connection: an alarm's event would
    // have come before its reply.
    ASSERT_TRUE(idle->secondsSinceLastInput());
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

// The X server going away ends the watch with a call, so the caller looks
// again and finds the idle time unknown; nothing ends the process.
TEST_F(LinuxIdleTimeWatch, LostServerCallsBackAndIsUnknownAfter)
{
    ASSERT_TRUE(idle->watchForInput(threshold, back));
    x.reset();
    ASSERT_TRUE(processEventsUntil([&] { return calls > 0; }));
    EXPECT_EQ(idle->secondsSinceLastInput(), std::nullopt);
    EXPECT_FALSE(idle->watchForInput(threshold, back));
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

// Where the idle time comes over the bus the X server may see only part of
// the input (a Wayland compositor's X server sees its own clients'): the
// caller reads the idle time instead.
TEST(LinuxIdleTimeWatchOver, BusSourceOrNoSourceCannotWatch)
{
    if (!PrivateBus::available() || !PrivateXServer::available())
        GTEST_SKIP() << "dbus-daemon or Xvfb is not installed";
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    PrivateXServer x;
    ASSERT_TRUE(x.isRunning());
    MockPeer peer(bus);
    ASSERT_TRUE(peer.own("org.gnome.Mutter.IdleMonitor"));
    peer.reply(mutterPath, "GetIdletime", { QVariant::fromValue(qulonglong(600000)) });
    LinuxIdleTime fromBus(bus.connect(), x.name());
    ASSERT_EQ(fromBus.secondsSinceLastInput(), 600.0);
    EXPECT_FALSE(fromBus.watchForInput(300, [] {}));

    peer.release("org.gnome.Mutter.IdleMonitor");
    LinuxIdleTime none(bus.connect(), noDisplay);
    ASSERT_EQ(none.secondsSinceLastInput(), std::nullopt);
    EXPECT_FALSE(none.watchForInput(300, [] {}));
}

} // namespace
