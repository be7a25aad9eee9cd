#include "Services/Intelligence/ModelServerClient.h"

#include "Support/ConnectionTrap.h"
#include "Support/FakeModelServer.h"
#include "Support/ManualClock.h"

#include <QCoreApplication>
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

    // Starts one exchange; `*answer` is set when its reply comes.
    void start(bool post, std::optional<std::optional<QByteArray>> *answer)
    {
        const auto reply = [answer](std::optional<QByteArray> body) { *answer = std::move(body); };
        if (post)
            client.post(chatUrl(), "{\"model\":\"m\"}", 60s, reply);
        else
            client.get(modelsUrl(), 1s, reply);
    }
    QUrl modelsUrl() const { return QUrl(server.apiBase().toString() + QStringLiteral("/models")); }
    QUrl chatUrl() const { return QUrl(server.apiBase().toString() + QStringLiteral("/chat/completions")); }
    void answerWith(bool post, FakeModelServer::Answer answer)
    {
        if (post)
            server.queueChatAnswer(std::move(answer));
        else
            server.setModelsAnswer(std::move(answer));
    }

    ManualClock clock { QDateTime(QDate(2026, 6, 16), QTime(10, 0), Qt::UTC) };
    FakeModelServer server;
    ModelServerClient client { clock };
};

const auto probeOrChat = testing::Values(false, true);
std::string probeOrChatName(const testing::TestParamInfo<bool> &info)
{
    return info.param ? "ChatPost" : "ModelsProbe";
}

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

INSTANTIATE_TEST_SUITE_P(ModelServerClient, EndlessAnswer, probeOrChat, probeOrChatName);

// Headers that never end, as one endless line or as line after line: the
// exchange ends by itself at the header cap, with no time passing, hangs
// up, and holds no more than the cap.
struct HeaderFloodCase
{
    const char *name;
    FakeModelServer::Answer (*answer)();
    bool post;
};

class HeaderFlood : public ModelServerClientTest, public testing::WithParamInterface<HeaderFloodCase>
{
};

TEST_P(HeaderFlood, EndsAtTheHeaderCapAndHangsUp)
{
    const qint64 before = residentBytes();
    for (int round = 0; round < 3; ++round) {
        answerWith(GetParam().post, GetParam().answer());
        const qint64 sentBefore = server.endlessBytesSent();
        std::optional<std::optional<QByteArray>> answer;
        start(GetParam().post, &answer);
        ASSERT_TRUE(FakeModelServer::processUntil([&] { return answer.has_value(); })) << "round " << round;
        EXPECT_EQ(*answer, std::nullopt);
        ASSERT_TRUE(FakeModelServer::processUntil([&] { return server.openConnections() == 0; }))
            << "still reading after giving up, " << server.endlessBytesSent() - sentBefore << " bytes sent";
        // The cap, plus what the sockets' buffers held when it was reached.
        EXPECT_LT(
            server.endlessBytesSent() - sentBefore, ModelServerClient::maximumHeaderBytes + 16 * 1024 * 1024);
    }
    EXPECT_LT(residentBytes() - before, 32 * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(ModelServerClient, HeaderFlood,
    testing::Values(
        HeaderFloodCase { "OneEndlessLineToTheProbe", &FakeModelServer::endlessHeaderLine, false },
        HeaderFloodCase { "OneEndlessLineToAChat", &FakeModelServer::endlessHeaderLine, true },
        HeaderFloodCase { "EndlessLinesToTheProbe", &FakeModelServer::endlessHeaders, false },
        HeaderFloodCase { "EndlessLinesToAChat", &FakeModelServer::endlessHeaders, true }),
    [](const testing::TestParamInfo<HeaderFloodCase> &info) { return std::string(info.param.name); });

// A server that stops mid-answer, wherever it stops: the exchange ends at
// its time limit and not a moment before, and the connection is closed.
struct StallCase
{
    const char *name;
    QByteArray sent;
};

class Stall : public ModelServerClientTest, public testing::WithParamInterface<std::tuple<StallCase, bool>>
{
};

TEST_P(Stall, EndsAtItsTimeLimitAndHangsUp)
{
    const auto &[stall, post] = GetParam();
    answerWith(post, FakeModelServer::stall(stall.sent));
    std::optional<std::optional<QByteArray>> answer;
    start(post, &answer);
    ASSERT_TRUE(FakeModelServer::processUntil([&] { return !server.requests().isEmpty(); }));
    // What was sent is on its way; the client reads it as it comes.
    ASSERT_TRUE(FakeModelServer::processUntil([&] { return server.bytesPending() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(answer);
    const auto limit = post ? std::chrono::milliseconds(60s) : std::chrono::milliseconds(1s);
    clock.advance(limit - 1ms);
    EXPECT_FALSE(answer);
    clock.advance(1ms);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::nullopt);
    EXPECT_TRUE(FakeModelServer::processUntil([&] { return server.openConnections() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(ModelServerClient, Stall,
    testing::Combine(
        testing::Values(StallCase { "Silent", "" }, StallCase { "InTheStatusLine", "HTTP/1.1 20" },
            StallCase { "InAHeaderLine", "HTTP/1.1 200 OK\r\nContent-Ty" },
            StallCase { "InTheBody", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"data\":" },
            StallCase { "InAChunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\n{\"da" }),
        probeOrChat),
    [](const testing::TestParamInfo<std::tuple<StallCase, bool>> &info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Chat" : "Probe");
    });

// The request asks for the body as it is; a server that compresses anyway
// is refused without inflating anything, a bomb of a gigabyte included.
class ProbeOrChat : public ModelServerClientTest, public testing::WithParamInterface<bool>
{
};

TEST_P(ProbeOrChat, CompressedAnswerIsRefusedUninflated)
{
    const bool post = GetParam();
    for (const FakeModelServer::Answer &compressed :
        { FakeModelServer::gzipped(FakeModelServer::models({ QStringLiteral("m") })),
            FakeModelServer::gzipBomb(qint64(1) << 30) }) {
        answerWith(post, compressed);
        std::optional<QByteArray> answer = QByteArray("unset");
        ASSERT_TRUE(exchange(post, &answer));
        EXPECT_EQ(answer, std::nullopt);
        const FakeModelServer::Request &request = server.requests().last();
        EXPECT_EQ(request.headers.value("accept-encoding"), QByteArray("identity"));
    }
}

// However the server marks the end of a body (its length, chunks with
// extensions and a trailer, or closing the connection), the body comes
// back whole.
TEST_P(ProbeOrChat, EveryFramingGivesTheWholeBody)
{
    const bool post = GetParam();
    const QByteArray body = FakeModelServer::models({ QStringLiteral("first"), QStringLiteral("second") });
    for (const auto framing : { FakeModelServer::Answer::Framing::Length,
             FakeModelServer::Answer::Framing::Chunked, FakeModelServer::Answer::Framing::UntilClose }) {
        answerWith(post, FakeModelServer::framed(body, framing));
        std::optional<QByteArray> answer;
        ASSERT_TRUE(exchange(post, &answer));
        EXPECT_EQ(answer, body) << int(framing);
    }
}

INSTANTIATE_TEST_SUITE_P(ModelServerClient, ProbeOrChat, probeOrChat, probeOrChatName);

// Every other status, a redirect included, is no answer: a redirect is not
// followed to where it points, a listener where any connection fails the test.
TEST_F(ModelServerClientTest, OnlyA200IsAnAnswer)
{
    ConnectionTrap elsewhere(QStringLiteral("a redirect from the model server"));
    ASSERT_TRUE(elsewhere.isListening());
    for (const int status : { 301, 302, 303, 307, 308, 404, 500, 503 }) {
        FakeModelServer::Answer answer = FakeModelServer::status(status, "{}");
        answer.headers << "Location: " + elsewhere.url(QStringLiteral("/v1/models")).toEncoded();
        server.setModelsAnswer(answer);
        std::optional<QByteArray> body = QByteArray("unset");
        ASSERT_TRUE(exchange(false, &body));
        EXPECT_EQ(body, std::nullopt) << status;
        EXPECT_EQ(elsewhere.connections(), 0) << status;
    }
}

TEST_F(ModelServerClientTest, CancelledExchangeNeverReplies)
{
    server.queueChatAnswer(FakeModelServer::hold());
    bool replied = false;
    const ModelServerClient::Cancel cancel
        = client.post(chatUrl(), "{}", 60s, [&](std::optional<QByteArray>) { replied = true; });
    ASSERT_TRUE(FakeModelServer::processUntil([&] { return server.chatRequests().size() == 1; }));
    cancel();
    EXPECT_TRUE(FakeModelServer::processUntil([&] { return server.openConnections() == 0; }));
    clock.advance(61s);
    EXPECT_FALSE(replied);
}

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
