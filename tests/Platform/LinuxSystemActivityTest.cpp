/*
 * Checks that LinuxSystemActivity turns logind session signals and screensaver signals into away
 * and return edges on a SystemActivity. Each fixture starts a private bus and a mock peer that
 * owns the logind name and both screensaver names, and answers GetSession with a fixed session
 * path. SetUp builds the watcher on a client connection and waits until it knows that path. The
 * tests then emit signals from the mock, settle, and compare the edges the callbacks recorded. A
 * separate test makes GetSession fail and expects the path to come from GetSessionByPID instead.
 */
#include "Platform/LinuxSystemActivity.h"

#include "Domain/SystemActivity.h"
#include "Support/PresenceMockBus.h"

#include <QDBusObjectPath>

#include <gtest/gtest.h>

namespace {

// The path the mock hands back for the session; the tests compare watcher->sessionPath() against
// it and send their session signals from it.
const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/_32");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

// logind and the screensaver services on a private bus, watched by a
// LinuxSystemActivity that records its edges.
class LinuxSystemActivityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivateBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        bus = std::make_unique<PrivateBus>();
        ASSERT_TRUE(bus->isRunning());
        peer = std::make_unique<MockPeer>(*bus);
        ASSERT_TRUE(peer->own("org.freedesktop.login1"));
        ASSERT_TRUE(peer->own("org.freedesktop.ScreenSaver"));
        ASSERT_TRUE(peer->own("org.gnome.ScreenSaver"));
        // Until GetSession is answered the watcher has no session path, and the wait in the last
        // step of SetUp would time out.
        peer->reply(
            "/org/freedesktop/login1", "GetSession", { QVariant::fromValue(QDBusObjectPath(sessionPath)) });
        client = bus->connect();
        // The callbacks append in the order they fire, so one list shows both how many edges there
        // were and which way each one went.
        activity.onAway = [this] { edges.append("away"); };
        activity.onReturn = [this] { edges.append("return"); };
        // The same client connection is passed for both connection arguments.
        watcher = std::make_unique<LinuxSystemActivity>(activity, client, client);
        // The session's signals are only followed once the path is known; emitting before this
        // would test nothing.
        ASSERT_TRUE(processEventsUntil([this] { return !watcher->sessionPath().isEmpty(); }));
        // The watcher asks the bus for the session's signals without waiting;
        // a round trip to the bus makes sure it has taken that request before
        // the mock session sends anything.
        const QDBusMessage reply = client.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    }

    // Sends the standard Properties signal arguments: the interface that changed, the changed
    // values, and an empty list of invalidated names.
    void sessionChanged(const QVariantMap &changed)
    {
        peer->emitSignal(sessionPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
            { sessionInterface, changed, QStringList() });
    }
    // The peer's signals travel over its own connection, so expectations must wait for them to
    // reach the client.
    void settle() { peer->flush(client); }

    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<MockPeer> peer;
    // Built with an empty name only so the fixture can hold a connection before SetUp replaces it
    // with bus->connect().
    QDBusConnection client { QString() };
    SystemActivity activity;
    std::unique_ptr<LinuxSystemActivity> watcher;
    QStringList edges;
};

TEST_F(LinuxSystemActivityTest, FollowsTheSessionsLockedHint)
{
    EXPECT_EQ(watcher->sessionPath(), sessionPath);
    // LockedHint true is expected to give exactly one away; setting it back to false gives the
    // single return.
    sessionChanged({ { "LockedHint", true } });
    settle();
    EXPECT_EQ(edges, QStringList({ "away" }));
    EXPECT_TRUE(activity.isAway());
    sessionChanged({ { "LockedHint", false } });
    settle();
    EXPECT_EQ(edges, QStringList({ "away", "return" }));
}

TEST_F(LinuxSystemActivityTest, LockRequestsAreNotTheLockState)
{
    // Lock is a method-style request on the session interface, not a property change, so it must
    // leave both the edges and isAway untouched.
    peer->emitSignal(sessionPath, sessionInterface, "Lock", {});
    settle();
    EXPECT_TRUE(edges.isEmpty());
    EXPECT_FALSE(activity.isAway());
}

TEST_F(LinuxSystemActivityTest, SeveralReasonsGiveOneEdgeEachWay)
{
    // Three reasons go away: the GNOME screensaver, LockedHint and the freedesktop screensaver.
    // Both screensavers clear again, but LockedHint still holds, so only the first away may
    // appear.
    peer->emitSignal("/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged", { true });
    sessionChanged({ { "LockedHint", true } });
    peer->emitSignal(
        "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", { true });
    peer->emitSignal("/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged", { false });
    peer->emitSignal(
        "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", { false });
    settle();
    EXPECT_EQ(edges, QStringList({ "away" })); // still locked
    sessionChanged({ { "LockedHint", false } });
    settle();
    EXPECT_EQ(edges, QStringList({ "away", "return" }));
}

TEST_F(LinuxSystemActivityTest, SleepAndInactiveSession)
{
    // Inactive is one reason and sleep is another; sleep ends but the session stays inactive, so
    // no return yet. The return needs Active true with LockedHint false.
    sessionChanged({ { "Active", false } });
    peer->emitSignal(
        "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", { true });
    peer->emitSignal(
        "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", { false });
    settle();
    EXPECT_EQ(edges, QStringList({ "away" })); // the session is still inactive
    sessionChanged({ { "Active", true }, { "LockedHint", false } });
    settle();
    EXPECT_EQ(edges, QStringList({ "away", "return" }));
}

TEST_F(LinuxSystemActivityTest, IgnoresOtherSendersAndInterfaces)
{
    // A second peer that owns no name. Its PrepareForSleep must be ignored even though the path
    // and interface match logind's.
    MockPeer stranger(*bus);
    stranger.emitSignal(
        "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", { true });
    stranger.flush(client);
    // A PropertiesChanged for the login1 User interface on the session path is also not a session
    // change.
    peer->emitSignal(sessionPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
        { QString("org.freedesktop.login1.User"), QVariantMap { { "LockedHint", true } }, QStringList() });
    settle();
    EXPECT_TRUE(edges.isEmpty());
}

TEST(LinuxSystemActivityOutsideSession, FindsTheSessionByProcess)
{
    if (!PrivateBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    MockPeer peer(bus);
    ASSERT_TRUE(peer.own("org.freedesktop.login1"));
    // GetSession fails with NoSuchSession, as when the process runs outside a session; the path
    // must then come from the GetSessionByPID reply.
    peer.handle("/org/freedesktop/login1", "GetSession", [](const QDBusMessage &call) {
        return call.createErrorReply("org.freedesktop.login1.NoSuchSession", "not in a session");
    });
    peer.reply(
        "/org/freedesktop/login1", "GetSessionByPID", { QVariant::fromValue(QDBusObjectPath(sessionPath)) });
    SystemActivity activity;
    const QDBusConnection client = bus.connect();
    LinuxSystemActivity watcher(activity, client, client);
    ASSERT_TRUE(processEventsUntil([&] { return !watcher.sessionPath().isEmpty(); }));
    EXPECT_EQ(watcher.sessionPath(), sessionPath);
}

} // namespace
