#include "Services/Intelligence/ModelServerClient.h"

#include "Support/FakeModelServer.h"
#include "Support/ManualClock.h"

#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Resident memory of this process, from the kernel's own count.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

class ModelServerClientTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    // Runs one exchange until its reply; false when none came.
    bool exchange(bool post, std::optional<QByteArray> *answer)
    {
        bool replied = false;
        const auto reply = [&](std::optional<QByteArray> body) {
            replied = true;
            *answer = std::move(body);
        };
        const QUrl models(server.apiBase().toString() + QStringLiteral("/models"));
        const QUrl chat(server.apiBase().toString() + QStringLiteral("/chat/completions"));
        if (post)
            client.post(chat, "{\"model\":\"m\"}", 60s, reply);
        else
            client.get(models, 1s, reply);
        return FakeModelServer::processUntil([&] { return replied; });
    }

    ManualClock clock { QDateTime(QDate(2026, 6, 16), QTime(10, 0), Qt::UTC) };
    FakeModelServer server;
    ModelServerClient client { clock };
};

} // namespace

// A server that streams a chunked answer without end: the client stops at
// its cap, closes the connection and holds no more than the cap, for the
// models-list probe (asked again and again) and for a chat request alike.
class EndlessAnswer : public ModelServerClientTest, public testing::WithParamInterface<bool>
{
};

TEST_P(EndlessAnswer, StopsReadingAtTheCapAndStaysBounded)
{
    const bool post = GetParam();
    const qint64 before = residentBytes();
    for (int round = 0; round < 3; ++round) {
        if (post)
            server.queueChatAnswer(FakeModelServer::endless());
        else
            server.setModelsAnswer(FakeModelServer::endless());
        const qint64 sentBefore = server.endlessBytesSent();
        std::optional<QByteArray> answer = QByteArray("unset");
        ASSERT_TRUE(exchange(post, &answer)) << "no reply in round " << round;
        EXPECT_FALSE(answer);
        // The client hangs up: the server is not kept sending.
        ASSERT_TRUE(FakeModelServer::processUntil([&] { return server.openConnections() == 0; }))
            << "still reading after giving up, " << server.endlessBytesSent() << " bytes sent";
        // The cap, plus what the sockets' buffers held when it was reached.
        EXPECT_LT(
            server.endlessBytesSent() - sentBefore, ModelServerClient::maximumAnswerBytes + 16 * 1024 * 1024);
    }
    EXPECT_LT(residentBytes() - before, 64 * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(ModelServerClient, EndlessAnswer, testing::Values(false, true),
    [](const testing::TestParamInfo<bool> &info) { return info.param ? "ChatPost" : "ModelsProbe"; });

TEST_F(ModelServerClientTest, PostDroppedBeforeAnAnswerIsNotSentAgain)
{
    server.queueChatAnswer(FakeModelServer::close());
    // Qt sends again before it reports a failure; a second copy would find
    // no scripted answer and be held, so the exchange could then only end by
    // its timeout, which never comes here.
    std::optional<QByteArray> answer = QByteArray("unset");
    EXPECT_TRUE(exchange(true, &answer));
    EXPECT_FALSE(answer);
    EXPECT_EQ(server.chatRequests().size(), 1);
}

TEST_F(ModelServerClientTest, PostStillCarriesItsWholeBody)
{
    const QByteArray body = "{\"model\":\"m\",\"messages\":[" + QByteArray(200 * 1024, ' ') + "]}";
    server.queueChatAnswer(FakeModelServer::ok("{}"));
    bool replied = false;
    std::optional<QByteArray> answer;
    client.post(QUrl(server.apiBase().toString() + QStringLiteral("/chat/completions")), body, 60s,
        [&](std::optional<QByteArray> reply) {
            replied = true;
            answer = std::move(reply);
        });
    ASSERT_TRUE(FakeModelServer::processUntil([&] { return replied; }));
    EXPECT_EQ(answer, QByteArray("{}"));
    ASSERT_EQ(server.chatRequests().size(), 1);
    EXPECT_EQ(server.chatRequests().first().body, body);
}
