#include "Persistence/DefaultsStore.h"
#include "Services/UpdateChecker.h"
#include "Support/ConnectionTrap.h"
#include "Support/LoopbackServer.h"
#include "Support/ManualClock.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The real network fetch against an HTTPS server on the loopback interface
// whose certificate only this test trusts.
class ManifestFetchTest : public testing::Test
{
protected:
    LoopbackServer server;
    ManualClock clock { QDateTime(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC) };

    struct Outcome
    {
        bool done = false;
        std::optional<QByteArray> bytes;
    };

    // Starts one fetch; `outcome` tells when it ended.
    void start(Outcome &outcome)
    {
        fetch = UpdateChecker::networkFetch(clock, server.url(QStringLiteral("/version.json")),
            UpdateChecker::requestTimeout, LoopbackServer::clientConfiguration());
        fetch([&outcome](std::optional<QByteArray> bytes) {
            outcome.done = true;
            outcome.bytes = std::move(bytes);
        });
    }

    Outcome fetchOnce()
    {
        Outcome outcome;
        start(outcome);
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.done; }, 10000));
        return outcome;
    }

    // The fetch ends its requests when it goes.
    UpdateChecker::Fetch fetch;
};

TEST_F(ManifestFetchTest, StatusOkGivesTheBodyOfAPlainGet)
{
    ASSERT_TRUE(server.isListening());
    server.respond({ 200, R"({"version": "1.5"})" });
    const Outcome outcome = fetchOnce();
    ASSERT_TRUE(outcome.bytes.has_value());
    EXPECT_EQ(*outcome.bytes, QByteArray(R"({"version": "1.5"})"));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, QByteArray("GET"));
    EXPECT_EQ(server.requests()[0].path, QByteArray("/version.json"));
    EXPECT_TRUE(server.requests()[0].body.isEmpty());
}

TEST_F(ManifestFetchTest, AnyOtherStatusIsAFailure)
{
    for (const int status : { 304, 404, 500 }) {
        server.respond({ status, R"({"version": "1.5", "build": 9, "url": "https://z.app"})" });
        EXPECT_FALSE(fetchOnce().bytes.has_value()) << status;
    }
}

TEST_F(ManifestFetchTest, SilentServerEndsInTheTimeOut)
{
    server.respond({ 200, {}, true });
    Outcome outcome;
    start(outcome);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 10000));
    clock.advance(UpdateChecker::requestTimeout - 1ms);
    EXPECT_FALSE(outcome.done);
    clock.advance(1ms);
    EXPECT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.bytes.has_value());
}

TEST_F(ManifestFetchTest, UntrustedCertificateIsRefused)
{
    server.respond({ 200, R"({"version": "1.5"})" });
    bool done = false;
    std::optional<QByteArray> bytes;
    // Only the system's own authorities: the test certificate is unknown.
    const UpdateChecker::Fetch fetch
        = UpdateChecker::networkFetch(clock, server.url(QStringLiteral("/version.json")));
    fetch([&](std::optional<QByteArray> answer) {
        done = true;
        bytes = std::move(answer);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_FALSE(bytes.has_value());
}

// A manifest that moved is followed a few steps, and never from https to
// plain http: that redirect points at a plain listener where any connection
// fails the test (the https server would never see a plain-text request).
TEST_F(ManifestFetchTest, FollowsAFewRedirectsOnHttpsOnly)
{
    const QByteArray manifest = R"({"version": "1.5"})";
    ConnectionTrap plainServer(QStringLiteral("a redirect from https to plain http"));
    ASSERT_TRUE(plainServer.isListening());
    const QUrl plain = plainServer.url(QStringLiteral("/moved.json"));
    const struct
    {
        const char *name;
        QByteArray location;
        std::optional<QByteArray> bytes;
        qsizetype requests;
    } cases[] = {
        { "relative", "/moved.json", manifest, 2 },
        { "absolute", server.url(QStringLiteral("/moved.json")).toEncoded(), manifest, 2 },
        { "to plain http", plain.toEncoded(), std::nullopt, 1 },
        { "round and round", "/version.json", std::nullopt, 6 },
    };
    server.respond("/moved.json", { 200, manifest });
    for (const auto &c : cases) {
        const qsizetype before = server.requests().size();
        server.respond("/version.json",
            { 301, {}, false,
                "HTTP/1.1 301 Moved Permanently\r\nLocation: " + c.location
                    + "\r\nContent-Length: 0\r\n\r\n" });
        EXPECT_EQ(fetchOnce().bytes, c.bytes) << c.name;
        EXPECT_EQ(server.requests().size() - before, c.requests) << c.name;
        EXPECT_EQ(plainServer.connections(), 0) << c.name;
    }
}

// Heads that never end: an endless status line, one endless header line,
// or header line after header line. The fetch gives up by itself at its cap,
// with no time passing, and hangs up; the server got to send little more.
struct EndlessHeadCase
{
    const char *name;
    QByteArray raw;
    QByteArray repeated;
};

const QByteArray headerLines = [] {
    QByteArray lines;
    for (int i = 0; i < 2048; ++i)
        lines += "X-Padding-" + QByteArray::number(i) + ": abcdefghijklmnopqrstuvwxyz\r\n";
    return lines;
}();

const auto endlessHeads
    = testing::Values(EndlessHeadCase { "StatusLine", "HTTP/1.1 200 OK", QByteArray(64 * 1024, 'K') },
        EndlessHeadCase { "HeaderLine", "HTTP/1.1 200 OK\r\nX-Padding: ", QByteArray(64 * 1024, 'a') },
        EndlessHeadCase { "HeaderLines", "HTTP/1.1 200 OK\r\n", headerLines });

std::string endlessHeadName(const testing::TestParamInfo<EndlessHeadCase> &info)
{
    return info.param.name;
}

// What a client that gave up at a cap of 64 KiB may still have been sent:
// the sockets' buffers on both sides.
constexpr qint64 sentPastTheCap = 16 * 1024 * 1024;

class EndlessManifestHead : public ManifestFetchTest, public testing::WithParamInterface<EndlessHeadCase>
{
};

TEST_P(EndlessManifestHead, FetchEndsAtTheHeaderCapAndHangsUp)
{
    server.respond({ 200, {}, false, GetParam().raw, GetParam().repeated });
    const Outcome outcome = fetchOnce();
    ASSERT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.bytes.has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.closedConnections() == 1; }, 10000));
    EXPECT_LT(server.sentOnLastClosed(), sentPastTheCap);
}

INSTANTIATE_TEST_SUITE_P(ManifestFetch, EndlessManifestHead, endlessHeads, endlessHeadName);

// A body sent a byte a second never ends the request's time limit: the
// request ends 15 seconds after it began, and the next trigger checks again.
TEST(UpdateCheckDeadline, DrippingBodyEndsTheCheckAndTheNextOneRuns)
{
    LoopbackServer server;
    server.respond({ 200, {}, false, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{", {} });
    QTemporaryDir dir;
    DefaultsStore defaults(dir.filePath(QStringLiteral("defaults.json")));
    ManualClock clock(QDateTime(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC));
    UpdateChecker checker(defaults, 100, QStringLiteral("1.4"),
        UpdateChecker::networkFetch(clock, server.url(QStringLiteral("/version.json")),
            UpdateChecker::requestTimeout, LoopbackServer::clientConfiguration()),
        clock, clock);
    checker.start();
    clock.advance(UpdateChecker::firstCheckDelay);
    ASSERT_TRUE(checker.isChecking());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 10000));
    for (int second = 1; second < 15; ++second) {
        server.sendMore(" ");
        QCoreApplication::processEvents();
        clock.advance(1s);
    }
    clock.advance(999ms);
    EXPECT_TRUE(checker.isChecking());
    clock.advance(1ms);
    EXPECT_FALSE(checker.isChecking());
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.closedConnections() == 1; }, 10000));

    // The hourly trigger finds no check under way and asks again.
    clock.advance(
        UpdateChecker::checkInterval - UpdateChecker::firstCheckDelay - UpdateChecker::requestTimeout);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2; }, 10000));
}

struct CheckCase
{
    const char *name;
    int status;
    const char *body;
    bool offered;
};

class UpdateCheckOverNetwork : public testing::TestWithParam<CheckCase>
{
};

TEST_P(UpdateCheckOverNetwork, StoresOnlyAValidNewerManifest)
{
    LoopbackServer server;
    server.respond({ GetParam().status, GetParam().body });
    QTemporaryDir dir;
    DefaultsStore defaults(dir.filePath(QStringLiteral("defaults.json")));
    ManualClock clock(QDateTime(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC));
    UpdateChecker checker(defaults, 100, QStringLiteral("1.4"),
        UpdateChecker::networkFetch(
            clock, server.url(QStringLiteral("/version.json")), 5s, LoopbackServer::clientConfiguration()),
        clock, clock);
    checker.check(clock.now());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !checker.isChecking(); }, 10000));
    EXPECT_EQ(checker.hasUpdate(), GetParam().offered);
    EXPECT_EQ(defaults.contains(UpdateChecker::Keys::lastUpdateCheck), GetParam().offered);
    EXPECT_EQ(defaults.contains(UpdateChecker::Keys::versionManifest), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Answers, UpdateCheckOverNetwork,
    testing::Values(CheckCase { "Newer", 200,
                        R"({"version": "1.5", "build": 150, "url": "https://zorvik.app/get"})", true },
        CheckCase {
            "NotFound", 404, R"({"version": "1.5", "build": 150, "url": "https://zorvik.app/get"})", false },
        CheckCase { "Malformed", 200, R"({"version": "1.5", "build": 150, "url": )", false },
        CheckCase { "BuildAsText", 200,
            R"({"version": "1.5", "build": "150", "url": "https://zorvik.app/get"})", false },
        CheckCase { "PlainHttpLink", 200,
            R"({"version": "1.5", "build": 150, "url": "http://zorvik.app/get"})", false },
        CheckCase {
            "FileLink", 200, R"({"version": "1.5", "build": 150, "url": "file:///usr/bin/xterm"})", false }),
    [](const testing::TestParamInfo<CheckCase> &info) { return info.param.name; });

} // namespace
