#include "Platform/HttpClient.h"
#include "Support/LoopbackServer.h"
#include "Support/ManualClock.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct DeadlineCase
{
    const char *name;
    HttpClient::Limit limit;
};

class RedirectDeadline : public testing::TestWithParam<DeadlineCase>
{
};

// A server that redirects again just before each time runs out gets one
// deadline for the whole exchange, however the limit is given: redirects
// never start a time window of their own.
TEST_P(RedirectDeadline, IsOneForTheWholeExchange)
{
    LoopbackServer server;
    // Each request waits for the redirect the test sends.
    server.respond({ 200, {}, true });
    ManualClock clock(QDateTime(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC));
    HttpClient client(clock, 64 * 1024);
    client.setTlsConfiguration(LoopbackServer::clientConfiguration());
    client.setRedirectLimit(5);
    bool replied = false;
    std::optional<QByteArray> body = QByteArray("unset");
    client.get(
        server.url(QStringLiteral("/hop0.json")), GetParam().limit, [&](std::optional<QByteArray> reply) {
            replied = true;
            body = std::move(reply);
        });

    // 10 s from the first request: hops at 3, 6 and 9 s.
    for (int hop = 1; hop <= 3; ++hop) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == hop; }, 10000)) << hop;
        clock.advance(3s);
        ASSERT_FALSE(replied) << hop;
        server.sendMore("HTTP/1.1 302 Found\r\nLocation: /hop" + QByteArray::number(hop)
            + ".json\r\nContent-Length: 0\r\n\r\n");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 4; }, 10000));
    clock.advance(999ms);
    EXPECT_FALSE(replied);
    clock.advance(1ms);
    EXPECT_TRUE(replied);
    EXPECT_EQ(body, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(HttpClient, RedirectDeadline,
    testing::Values(DeadlineCase { "WholeTime", HttpClient::Limit(10s) },
        DeadlineCase { "ConnectThenTime", HttpClient::Limit(5s, 10s) }),
    [](const testing::TestParamInfo<DeadlineCase> &info) { return std::string(info.param.name); });

} // namespace
