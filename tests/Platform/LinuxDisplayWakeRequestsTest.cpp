/*
 * Tests gathering the requests that keep the display awake from three session services, each
 * played by a mock peer on a private D-Bus: logind inhibitors, GNOME session inhibitors and KDE
 * screen-policy inhibitions. `LinuxDisplayWakeRequests::current()` asks whichever services own
 * their names and merges the answers into `Request` entries of pid, process name and type. Names
 * for pids come from `comm` files in a temporary process table holding 501 and 502. `current()` is
 * nullopt when no service answers or the one asked never replies. The static `keepsDisplayAwake`
 * rule is then checked on its own against a table, ignoring the caller's pid.
 */
#include "Platform/LinuxDisplayWakeRequests.h"

#include "Support/CaseName.h"
#include "Support/PresenceMockBus.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Request = DisplayWakeRequests::Request;

// Lets googletest print a `Request` in failure messages as pid, name and type instead of raw
// bytes.
void PrintTo(const Request &r, std::ostream *os)
{
    *os << "{" << r.pid << ", " << r.processName.toStdString() << ", " << r.type.toStdString() << "}";
}

namespace {

const QString login1Path = QStringLiteral("/org/freedesktop/login1");
const QString gnomePath = QStringLiteral("/org/gnome/SessionManager");
const QString kdePath = QStringLiteral("/org/kde/Solid/PowerManagement/PolicyAgent");

// A process table holding only the names of the given processes.
void writeComm(const QString &root, qint64 pid, const QByteArray &name)
{
    QDir().mkpath(QStringLiteral("%1/%2").arg(root).arg(pid));
    QFile file(QStringLiteral("%1/%2/comm").arg(root).arg(pid));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(name + '\n');
}

class LinuxDisplayWakeRequestsTest : public ::testing::Test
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
        // Called before any reply carrying `LogindInhibitor` or `KdeInhibition` lists is built.
        LinuxDisplayWakeRequests::registerTypes();
        writeComm(proc.path(), 501, "totem");
        writeComm(proc.path(), 502, "systemd-inhibit");
    }

    void logindInhibitors(const QList<LogindInhibitor> &list)
    {
        ASSERT_TRUE(peer->own("org.freedesktop.login1"));
        peer->reply(login1Path, "ListInhibitors", { QVariant::fromValue(list) });
    }

    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<MockPeer> peer;
    QDBusConnection client { QString() };
    QTemporaryDir proc;
};

TEST_F(LinuxDisplayWakeRequestsTest, LogindIdleBlockersKeepTheDisplayOn)
{
    logindInhibitors({
        { "sleep:idle", "Videos", "Playing", "block", 1000, 501 },
        { "idle", "Tool", "Awake", "block", 1000, 502 },
        { "idle", "Watcher", "Noting", "delay", 1000, 503 },
        { "sleep", "Updates", "Installing", "block", 0, 504 },
    });
    // As the expectation shows, only a blocking inhibitor whose kinds include idle becomes
    // `logindIdle`. The others keep a type built as `logind:<what>:<mode>`, e.g. `{ "sleep", …,
    // "block" }` gives `logind:sleep:block`.
    LinuxDisplayWakeRequests wake(client, client, ProcFs(proc.path()));
    const auto requests = wake.current();
    ASSERT_TRUE(requests);
    EXPECT_EQ(*requests,
        QList<Request>({
            { 501, "totem", DisplayWakeRequests::logindIdle },
            { 502, "systemd-inhibit", DisplayWakeRequests::logindIdle },
            { 503, "", "logind:idle:delay" },
            { 504, "", "logind:sleep:block" },
        }));
    EXPECT_TRUE(DisplayWakeRequests::keepsDisplayAwake(*requests, 1));
    // With 501 as our own pid, 502 remains, but its name systemd-inhibit is excluded by the rule.
    // The other two entries are not idle requests, so the answer is false.
    EXPECT_FALSE(DisplayWakeRequests::keepsDisplayAwake(*requests, 501)); // our own
}

TEST_F(LinuxDisplayWakeRequestsTest, GnomeSessionInhibitorsOfIdle)
{
    ASSERT_TRUE(peer->own("org.gnome.SessionManager"));
    const QString first = gnomePath + "/Inhibitor1";
    const QString second = gnomePath + "/Inhibitor2";
    // GNOME inhibitors carry no pid, so pid is 0 and the app id stands as the name. Flags 4|8
    // become `gnomeIdle`, while flags 4 alone are kept with type `gnome:4`.
    peer->reply(gnomePath, "GetInhibitors",
        { QVariant::fromValue(QList<QDBusObjectPath> { QDBusObjectPath(first), QDBusObjectPath(second) }) });
    peer->reply(first, "GetFlags", { QVariant::fromValue(uint(4 | 8)) });
    peer->reply(first, "GetAppId", { QString("firefox-esr") });
    peer->reply(second, "GetFlags", { QVariant::fromValue(uint(4)) });
    peer->reply(second, "GetAppId", { QString("org.gnome.Software") });
    LinuxDisplayWakeRequests wake(client, client, ProcFs(proc.path()));
    EXPECT_EQ(wake.current(),
        QList<Request>({
            { 0, "firefox-esr", DisplayWakeRequests::gnomeIdle },
            { 0, "org.gnome.Software", "gnome:4" },
        }));
}

TEST_F(LinuxDisplayWakeRequestsTest, KdeScreenPolicyInhibitions)
{
    ASSERT_TRUE(peer->own("org.kde.Solid.PowerManagement"));
    bool screenBlocked = true;
    // The mock answers true only when asked with 4 and `screenBlocked` is set. Each listed
    // inhibition then becomes `kdeScreen` with pid 0; once unblocked, the answer is an empty list,
    // not unknown.
    peer->handle(kdePath, "HasInhibition", [&screenBlocked](const QDBusMessage &call) {
        const bool asksScreen = call.arguments().value(0).toUInt() == 4;
        return call.createReply(QList<QVariant> { asksScreen && screenBlocked });
    });
    peer->reply(kdePath, "ListInhibitions",
        { QVariant::fromValue(QList<KdeInhibition> { { "vlc", "Playing a video" } }) });
    LinuxDisplayWakeRequests wake(client, client, ProcFs(proc.path()));
    EXPECT_EQ(wake.current(), QList<Request>({ { 0, "vlc", DisplayWakeRequests::kdeScreen } }));
    screenBlocked = false;
    EXPECT_EQ(wake.current(), QList<Request>());
}

TEST_F(LinuxDisplayWakeRequestsTest, SourcesAreMerged)
{
    logindInhibitors({ { "idle", "Tool", "Awake", "block", 1000, 502 } });
    ASSERT_TRUE(peer->own("org.gnome.SessionManager"));
    const QString inhibitor = gnomePath + "/Inhibitor7";
    peer->reply(gnomePath, "GetInhibitors",
        { QVariant::fromValue(QList<QDBusObjectPath> { QDBusObjectPath(inhibitor) }) });
    peer->reply(inhibitor, "GetFlags", { QVariant::fromValue(uint(8)) });
    peer->reply(inhibitor, "GetAppId", { QString("impress") });
    LinuxDisplayWakeRequests wake(client, client, ProcFs(proc.path()));
    const auto requests = wake.current();
    ASSERT_TRUE(requests);
    // One entry comes from logind and one from GNOME. The logind one is systemd-inhibit and does
    // not count, so the GNOME request with flag 8 keeps the display awake.
    EXPECT_EQ(requests->size(), 2);
    EXPECT_TRUE(DisplayWakeRequests::keepsDisplayAwake(*requests, 1));
}

TEST_F(LinuxDisplayWakeRequestsTest, NoSourceAnsweringIsUnreadable)
{
    LinuxDisplayWakeRequests wake(client, client, ProcFs(proc.path()));
    EXPECT_EQ(wake.current(), std::nullopt);
}

TEST_F(LinuxDisplayWakeRequestsTest, HungServiceIsGivenUp)
{
    ASSERT_TRUE(peer->own("org.freedesktop.login1"));
    // An empty message means no reply is ever sent. The call has to time out, and `current()` then
    // gives unknown instead of waiting.
    peer->handle(login1Path, "ListInhibitors", [](const QDBusMessage &) { return QDBusMessage(); });
    LinuxDisplayWakeRequests wake(client, client, ProcFs(proc.path()));
    EXPECT_EQ(wake.current(), std::nullopt);
}

// The pure rule over a request list.
struct KeepsAwakeCase
{
    const char *name;
    QList<Request> requests;
    bool expected;
};

// Our own pid is 42 throughout. The names systemd-inhibit, caffeine and caffeine-ng are excluded
// by exact, case-sensitive match, while an empty name is kept. A single qualifying request
// anywhere in the list makes the answer true.
const KeepsAwakeCase keepsAwakeCases[] = {
    { "Empty", {}, false },
    { "OtherProcessLogindIdle", { { 7, "vlc", DisplayWakeRequests::logindIdle } }, true },
    { "OtherProcessGnomeIdle", { { 0, "firefox", DisplayWakeRequests::gnomeIdle } }, true },
    { "OtherProcessKdeScreen", { { 0, "", DisplayWakeRequests::kdeScreen } }, true },
    { "OnlyKeepsTheSystemAwake", { { 7, "apt", "logind:sleep:block" }, { 8, "x", "gnome:4" } }, false },
    { "OwnRequest", { { 42, "zorvik", DisplayWakeRequests::logindIdle } }, false },
    { "SystemdInhibit", { { 7, "systemd-inhibit", DisplayWakeRequests::logindIdle } }, false },
    { "Caffeine", { { 0, "caffeine", DisplayWakeRequests::gnomeIdle } }, false },
    { "CaffeineNg", { { 9, "caffeine-ng", DisplayWakeRequests::logindIdle } }, false },
    { "UnreadableNameIsKept", { { 9, "", DisplayWakeRequests::logindIdle } }, true },
    { "CaseMatters", { { 9, "Caffeine", DisplayWakeRequests::logindIdle } }, true },
    { "LaterQualifyingRequest",
        { { 42, "zorvik", DisplayWakeRequests::logindIdle }, { 7, "mpv", DisplayWakeRequests::logindIdle } },
        true },
};

class KeepsDisplayAwake : public ::testing::TestWithParam<KeepsAwakeCase>
{
};

TEST_P(KeepsDisplayAwake, Decides)
{
    EXPECT_EQ(DisplayWakeRequests::keepsDisplayAwake(GetParam().requests, 42), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, KeepsDisplayAwake, ::testing::ValuesIn(keepsAwakeCases), CaseName());

} // namespace
