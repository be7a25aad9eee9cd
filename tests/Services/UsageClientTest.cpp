/*
 * Tests UsageClient, which posts each signal as a JSON object of appId, signal and parameters. It
 * runs against a LoopbackServer that records each request and can send crafted answers. The client
 * sends nothing before start gives it a non-empty id, and nothing to a plain-http or empty URL. It
 * bounds how much of an answer it reads: a huge body or an endless head is cut off, and a time
 * limit counted from the send runs on the ManualClock. The last test sends through the Analytics
 * gate, which starts the client and forwards both the launch signal and a daily usage report.
 */
#include "Services/UsageClient.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Services/Analytics.h"
#include "Support/ConnectionTrap.h"
#include "Support/LoopbackServer.h"
#include "Support/ManualClock.h"
#include "Support/TestTime.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// An unparsable or non-object body gives an empty object, which then fails the comparisons that
// follow.
QJsonObject bodyOf(const LoopbackServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

TEST(UsageClient, PostsEachSignalAsJsonToTheEndpoint)
{
    LoopbackServer server;
    ManualClock clock(QDateTime(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC));
    // The loopback TLS configuration lets the client trust the test server's certificate.
    UsageClient client(server.url(QStringLiteral("/signals")), clock, LoopbackServer::clientConfiguration());
    client.start(QStringLiteral("zorvik-test"));
    QSignalSpy finished(&client, &UsageClient::finished);
    client.send(QStringLiteral("App.launched"), { { "ai", "unavailable" }, { "alertStyle", "full" } });
    // The sockets do real I/O, so this waits up to 10 s of real time. The ManualClock does not
    // drive the network.
    ASSERT_TRUE(finished.wait(10000));

    ASSERT_EQ(server.requests().size(), 1);
    const LoopbackServer::Request &request = server.requests()[0];
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QByteArray("/signals"));
    // Header names are looked up in lower case.
    EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/json"));
    EXPECT_EQ(bodyOf(request),
        (QJsonObject { { "appId", "zorvik-test" }, { "signal", "App.launched" },
            { "parameters", QJsonObject { { "ai", "unavailable" }, { "alertStyle", "full" } } } }));
}

// The answer to a signal is never used: a huge one (here 48 MB) is not
// taken in whole; the client hangs up at its cap, long before the end.
TEST(UsageClient, HugeAnswerIsNotReadWhole)
{
    LoopbackServer server;
    ManualClock clock(QDateTime(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC));
    server.respond({ 200, QByteArray(48 * 1024 * 1024, ' '), false });
    UsageClient client(server.url(QStringLiteral("/signals")), clock, LoopbackServer::clientConfiguration());
    client.start(QStringLiteral("zorvik-test"));
    QSignalSpy finished(&client, &UsageClient::finished);
    client.send(QStringLiteral("App.launched"), {});
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.closedConnections() == 1; }, 10000));
    // Less than half of the 48 MB body was sent before the client hung up.
    EXPECT_LT(server.sentOnLastClosed(), 24 * 1024 * 1024);
    EXPECT_EQ(server.requests().size(), 1);
}

// An answer whose head never ends (an endless status line, one endless
// header line, header line after header line) is cut off at the header cap,
// with no time passing, and hung up on.
struct EndlessHeadCase
{
    const char *name;
    // `raw` opens the answer. `repeated` is the chunk that keeps its head from ending: 64 KiB with
    // no line end, or 2048 copies of one header line.
    QByteArray raw;
    QByteArray repeated;
};

class EndlessSignalAnswerHead : public testing::TestWithParam<EndlessHeadCase>
{
};

TEST_P(EndlessSignalAnswerHead, IsCutOffAtTheHeaderCap)
{
    LoopbackServer server;
    ManualClock clock(QDateTime(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC));
    // The clock is never advanced here, so the cut-off must come from size alone.
    server.respond({ 200, {}, false, GetParam().raw, GetParam().repeated });
    UsageClient client(server.url(QStringLiteral("/signals")), clock, LoopbackServer::clientConfiguration());
    client.start(QStringLiteral("zorvik-test"));
    QSignalSpy finished(&client, &UsageClient::finished);
    client.send(QStringLiteral("App.launched"), {});
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.closedConnections() == 1; }, 10000));
    EXPECT_LT(server.sentOnLastClosed(), 16 * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(UsageClient, EndlessSignalAnswerHead,
    testing::Values(EndlessHeadCase { "StatusLine", "HTTP/1.1 200 OK", QByteArray(64 * 1024, 'K') },
        EndlessHeadCase { "HeaderLine", "HTTP/1.1 200 OK\r\nX-Padding: ", QByteArray(64 * 1024, 'a') },
        EndlessHeadCase { "HeaderLines", "HTTP/1.1 200 OK\r\n",
            QByteArray("X-Padding: abcdefghijklmnopqrstuvwxyz\r\n").repeated(2048) }),
    [](const testing::TestParamInfo<EndlessHeadCase> &info) { return std::string(info.param.name); });

// An answer sent a byte a second ends with the signal's time limit, counted
// from the start and not from the last byte.
TEST(UsageClient, DrippingAnswerEndsAtTheTimeLimit)
{
    LoopbackServer server;
    ManualClock clock(QDateTime(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC));
    // Content-Length promises 1000 bytes but only "{" arrives, so the body never completes on its
    // own.
    server.respond({ 200, {}, false, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{", {} });
    UsageClient client(server.url(QStringLiteral("/signals")), clock, LoopbackServer::clientConfiguration());
    client.start(QStringLiteral("zorvik-test"));
    QSignalSpy finished(&client, &UsageClient::finished);
    client.send(QStringLiteral("App.launched"), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 10000));
    // Fourteen seconds pass with one byte each, and processEvents lets the client read each byte
    // before the clock moves. That would keep resetting a limit counted from the last byte.
    for (int second = 1; second < 15; ++second) {
        server.sendMore(" ");
        QCoreApplication::processEvents();
        clock.advance(1s);
    }
    // 14.999 s since the send: not finished yet. The next 1 ms reaches 15 s, and the signal ends
    // there.
    clock.advance(999ms);
    EXPECT_EQ(finished.size(), 0);
    clock.advance(1ms);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.closedConnections() == 1; }, 10000));
}

// The dropped signals would be seen if they left: those to the https
// server trust its certificate, and the plain one goes to a listener where
// any connection fails the test (the https server would never see it).
TEST(UsageClient, DropsSignalsWithoutAnHttpsEndpointOrAnId)
{
    LoopbackServer server;
    ConnectionTrap plainServer(QStringLiteral("a usage signal over plain http"));
    ASSERT_TRUE(plainServer.isListening());
    ManualClock clock(QDateTime(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC));
    const QSslConfiguration tls = LoopbackServer::clientConfiguration();
    // Four clients that must not send: one never started, one started with an empty id, one on
    // plain http, and one with an empty URL.
    UsageClient notStarted(server.url(QStringLiteral("/signals")), clock, tls);
    UsageClient withoutId(server.url(QStringLiteral("/signals")), clock, tls);
    withoutId.start(QString());
    UsageClient overHttp(plainServer.url(QStringLiteral("/signals")), clock, tls);
    overHttp.start(QStringLiteral("zorvik-test"));
    UsageClient nowhere { QUrl(), clock, tls };
    nowhere.start(QStringLiteral("zorvik-test"));
    for (UsageClient *client : { &notStarted, &withoutId, &overHttp, &nowhere }) {
        // Each reports it cannot send, and the send that follows must be dropped without leaving
        // the process.
        EXPECT_FALSE(client->canSend());
        client->send(QStringLiteral("App.launched"), {});
    }
    // One signal that does leave, sent last: once it has arrived, the
    // dropped ones would have too.
    UsageClient sending(server.url(QStringLiteral("/signals")), clock, LoopbackServer::clientConfiguration());
    sending.start(QStringLiteral("zorvik-test"));
    QSignalSpy finished(&sending, &UsageClient::finished);
    sending.send(QStringLiteral("Usage.daily"), {});
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(bodyOf(server.requests()[0]).value(QStringLiteral("signal")).toString(),
        QStringLiteral("Usage.daily"));
    // The trap saw no connection, so the plain-http signal never left.
    EXPECT_EQ(plainServer.connections(), 0);
}

TEST(UsageClient, GateSendsTheLaunchSignalThenTheDailyReport)
{
    LoopbackServer server;
    ManualClock clock(QDateTime(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC));
    QTemporaryDir dir;
    DefaultsStore defaults(dir.filePath(QStringLiteral("defaults.json")));
    AppSettings settings(defaults);
    UsageClient client(server.url(QStringLiteral("/signals")), clock, LoopbackServer::clientConfiguration());
    Analytics gate(
        settings, false, defaults, [&client] { client.start(QStringLiteral("zorvik-test")); },
        [&client](
            const QString &name, const QMap<QString, QString> &parameters) { client.send(name, parameters); },
        [](const QDateTime &, const Calendar &) {
            return Analytics::Reading { false, DailyUsage { 4, 1, 6, 1, 2, 3, 1 } };
        });
    const Calendar calendar = Calendar::forZone(QStringLiteral("Europe/Berlin"));
    gate.send(AnalyticsSignal::launched(true, AlertStyle::Compact));
    // A wall time on the day after the clock's start makes yesterday's report due.
    gate.reportYesterdayIfDue(wall(calendar, 2026, 5, 11, 9), calendar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2; }, 10000));

    QStringList names;
    for (const LoopbackServer::Request &request : server.requests())
        names.append(bodyOf(request).value(QStringLiteral("signal")).toString());
    // Both travel at once, so the server may see them in either order.
    names.sort();
    EXPECT_EQ(names, (QStringList { "App.launched", "Usage.daily" }));
    for (const LoopbackServer::Request &request : server.requests()) {
        const QJsonObject body = bodyOf(request);
        // Sorted keys matching exactly shows that the body carries no extra fields.
        EXPECT_EQ(body.keys(), (QStringList { "appId", "parameters", "signal" }));
        if (body.value(QStringLiteral("signal")) == QStringLiteral("Usage.daily")) {
            EXPECT_EQ(body.value(QStringLiteral("parameters")).toObject(),
                (QJsonObject { { "workReminders", "4" }, { "privateReminders", "1" }, { "alertsDone", "6" },
                    { "alertsSkipped", "1" }, { "alertsMissed", "2" }, { "microBreaksDone", "3" },
                    { "focusBlocks", "1" } }));
        } else {
            EXPECT_EQ(body.value(QStringLiteral("parameters")).toObject(),
                (QJsonObject { { "ai", "available" }, { "alertStyle", "compact" } }));
        }
    }
}

} // namespace
