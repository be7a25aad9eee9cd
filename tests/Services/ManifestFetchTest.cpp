#include "Persistence/DefaultsStore.h"
#include "Services/UpdateChecker.h"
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

    struct Outcome
    {
        bool done = false;
        std::optional<QByteArray> bytes;
    };

    Outcome fetchOnce(std::chrono::milliseconds timeout = UpdateChecker::requestTimeout)
    {
        Outcome outcome;
        const UpdateChecker::Fetch fetch = UpdateChecker::networkFetch(
            server.url(QStringLiteral("/version.json")), timeout, LoopbackServer::clientConfiguration());
        fetch([&outcome](std::optional<QByteArray> bytes) {
            outcome.done = true;
            outcome.bytes = std::move(bytes);
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.done; }, 10000));
        return outcome;
    }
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
    const Outcome outcome = fetchOnce(300ms);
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
        = UpdateChecker::networkFetch(server.url(QStringLiteral("/version.json")));
    fetch([&](std::optional<QByteArray> answer) {
        done = true;
        bytes = std::move(answer);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_FALSE(bytes.has_value());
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
            server.url(QStringLiteral("/version.json")), 5s, LoopbackServer::clientConfiguration()),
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
