#include "Services/Intelligence/IntelligenceAvailability.h"

#include "Services/Intelligence/LocalModelIntelligence.h"
#include "Services/Intelligence/LocalModelProbe.h"
#include "Support/FakeModelServer.h"
#include "Support/FakeReminderIntelligence.h"
#include "Support/ManualClock.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A probe the test answers by hand.
struct ScriptedProbe
{
    QList<IntelligenceAvailability::Answer> waiting;

    IntelligenceAvailability::Probe probe()
    {
        return [this](IntelligenceAvailability::Answer answer) { waiting << std::move(answer); };
    }
    void answer(std::optional<LocalModelServer> server)
    {
        ASSERT_FALSE(waiting.isEmpty());
        waiting.takeFirst()(server);
    }
};

const LocalModelServer llama { QUrl("http://127.0.0.1:8080/v1"), "small" };
const LocalModelServer ollama { QUrl("http://127.0.0.1:11434/v1"), "small" };

class IntelligenceAvailabilityTest : public testing::Test
{
protected:
    IntelligenceAvailability::Factory factory()
    {
        return [this](const LocalModelServer &server) {
            made << server;
            return std::make_unique<FakeReminderIntelligence>();
        };
    }

    ScriptedProbe probe;
    QList<LocalModelServer> made;
};

TEST_F(IntelligenceAvailabilityTest, FollowsTheServerComingAndGoing)
{
    IntelligenceAvailability availability(probe.probe(), factory());
    QSignalSpy changed(&availability, &IntelligenceAvailability::serviceChanged);
    ASSERT_EQ(probe.waiting.size(), 1); // asked at creation
    probe.answer(std::nullopt);
    EXPECT_EQ(availability.service(), nullptr);
    EXPECT_EQ(changed.count(), 0);

    availability.refresh();
    probe.answer(llama);
    ASSERT_NE(availability.service(), nullptr);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(made, QList<LocalModelServer>({ llama }));

    // The same server twice more: the very same instance, nobody told.
    QPointer<ReminderIntelligence> first = availability.service();
    for (int i = 0; i < 2; ++i) {
        availability.refresh();
        probe.answer(llama);
    }
    EXPECT_EQ(availability.service(), first.data());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(made.size(), 1);

    availability.refresh();
    probe.answer(std::nullopt);
    EXPECT_EQ(availability.service(), nullptr);
    EXPECT_EQ(changed.count(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

TEST_F(IntelligenceAvailabilityTest, AnotherServerReplacesTheService)
{
    IntelligenceAvailability availability(probe.probe(), factory());
    probe.answer(llama);
    QSignalSpy changed(&availability, &IntelligenceAvailability::serviceChanged);
    availability.refresh();
    probe.answer(ollama);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(made, QList<LocalModelServer>({ llama, ollama }));
}

TEST_F(IntelligenceAvailabilityTest, DroppedServiceCancelsItsRequests)
{
    IntelligenceAvailability availability(probe.probe(), factory());
    probe.answer(llama);
    QObject receiver;
    std::optional<IntelligenceResult<QString>> outcome;
    availability.service()->describe({}, &receiver, [&](auto result) { outcome = result; });
    availability.refresh();
    probe.answer(std::nullopt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->isCancelled());
}

TEST_F(IntelligenceAvailabilityTest, OneLookAtATime)
{
    IntelligenceAvailability availability(probe.probe(), factory());
    EXPECT_TRUE(availability.isRefreshing());
    availability.refresh();
    availability.refresh();
    EXPECT_EQ(probe.waiting.size(), 1);
    probe.answer(llama);
    EXPECT_FALSE(availability.isRefreshing());
    availability.refresh();
    EXPECT_EQ(probe.waiting.size(), 1);
}

TEST_F(IntelligenceAvailabilityTest, LooksAgainWhenTheApplicationBecomesActive)
{
    IntelligenceAvailability availability(probe.probe(), factory());
    probe.answer(std::nullopt);
    availability.observeAppActivation();
    availability.observeAppActivation();

    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(probe.waiting.isEmpty());
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_EQ(probe.waiting.size(), 1);
    probe.answer(llama);
    EXPECT_NE(availability.service(), nullptr);
}

TEST_F(IntelligenceAvailabilityTest, AnswerAfterTheHolderIsGoneDoesNothing)
{
    auto availability = std::make_unique<IntelligenceAvailability>(probe.probe(), factory());
    availability->observeAppActivation();
    availability.reset();
    probe.answer(llama);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(made.isEmpty());
    EXPECT_TRUE(probe.waiting.isEmpty());
}

// The probe over real sockets, against the fake server.
class LocalModelProbeTest : public testing::Test
{
protected:
    std::optional<LocalModelServer> find(LocalModelProbe::Settings settings)
    {
        LocalModelProbe probe(std::move(settings), clock);
        bool answered = false;
        std::optional<LocalModelServer> found;
        probe.find([&](std::optional<LocalModelServer> server) {
            answered = true;
            found = server;
        });
        EXPECT_FALSE(answered);
        EXPECT_TRUE(FakeModelServer::processUntil([&] { return answered; }));
        return found;
    }

    ManualClock clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
    FakeModelServer server;
};

TEST_F(LocalModelProbeTest, TakesTheFirstServerThatAnswersWithItsFirstModel)
{
    FakeModelServer gone;
    ASSERT_TRUE(gone.start());
    const QUrl goneBase = gone.apiBase();
    gone.stop();
    ASSERT_TRUE(server.start());
    server.setModelsAnswer(FakeModelServer::ok(FakeModelServer::models({ "qwen", "llama" })));

    EXPECT_EQ(find({ { goneBase, server.apiBase() }, {} }), (LocalModelServer { server.apiBase(), "qwen" }));
    EXPECT_EQ(server.modelsRequests(), 1);
    EXPECT_EQ(server.requests().first().method, "GET");
    // A model named by the user is used as named.
    EXPECT_EQ(find({ { server.apiBase() }, "llama" }), (LocalModelServer { server.apiBase(), "llama" }));
}

TEST_F(LocalModelProbeTest, AnswersThatAreNoModelServer)
{
    ASSERT_TRUE(server.start());
    for (const FakeModelServer::Answer &answer :
        { FakeModelServer::ok(FakeModelServer::models({})), FakeModelServer::ok("{\"data\":\"none\"}"),
            FakeModelServer::ok("<html/>"), FakeModelServer::status(503), FakeModelServer::close(),
            // Servers that would hold the probe: headers without end, or a
            // compressed list the probe does not inflate.
            FakeModelServer::endlessHeaderLine(), FakeModelServer::endlessHeaders(),
            FakeModelServer::gzipped(FakeModelServer::models({ "qwen" })) }) {
        server.setModelsAnswer(answer);
        EXPECT_EQ(find({ { server.apiBase() }, {} }), std::nullopt) << answer.body.toStdString();
    }
    EXPECT_EQ(find({ {}, {} }), std::nullopt);
}

TEST_F(LocalModelProbeTest, SilentServerCountsAsAbsentAfterASecond)
{
    ASSERT_TRUE(server.start());
    server.setModelsAnswer(FakeModelServer::hold());
    LocalModelProbe probe({ { server.apiBase() }, {} }, clock);
    bool answered = false;
    std::optional<LocalModelServer> found = llama;
    probe.find([&](std::optional<LocalModelServer> s) {
        answered = true;
        found = s;
    });
    ASSERT_TRUE(FakeModelServer::processUntil([&] { return server.modelsRequests() == 1; }));
    clock.advance(999ms);
    EXPECT_FALSE(answered);
    clock.advance(1ms);
    EXPECT_TRUE(answered);
    EXPECT_EQ(found, std::nullopt);
}

// A server that stops in the middle of its headers is absent all the same,
// after the same second, and is hung up on.
TEST_F(LocalModelProbeTest, ServerStuckInItsHeadersCountsAsAbsentAfterASecond)
{
    ASSERT_TRUE(server.start());
    server.setModelsAnswer(FakeModelServer::stall("HTTP/1.1 200 OK\r\nContent-Type: appl"));
    LocalModelProbe probe({ { server.apiBase() }, {} }, clock);
    bool answered = false;
    std::optional<LocalModelServer> found = llama;
    probe.find([&](std::optional<LocalModelServer> s) {
        answered = true;
        found = s;
    });
    ASSERT_TRUE(FakeModelServer::processUntil([&] { return server.modelsRequests() == 1; }));
    ASSERT_TRUE(FakeModelServer::processUntil([&] { return server.bytesPending() == 0; }));
    clock.advance(999ms);
    EXPECT_FALSE(answered);
    clock.advance(1ms);
    EXPECT_TRUE(answered);
    EXPECT_EQ(found, std::nullopt);
    EXPECT_TRUE(FakeModelServer::processUntil([&] { return server.openConnections() == 0; }));
}

// Zorvik's own busy start: the probe has opened its connection, but the
// event loop gets to send the request only after the probe's second has
// passed. The second is the server's, counted from the request.
TEST_F(LocalModelProbeTest, BusyStartDoesNotCountAgainstTheServer)
{
    ASSERT_TRUE(server.start());
    server.setModelsAnswer(FakeModelServer::ok(FakeModelServer::models({ "qwen" })));
    LocalModelProbe probe({ { server.apiBase() }, {} }, clock);
    bool answered = false;
    std::optional<LocalModelServer> found;
    probe.find([&](std::optional<LocalModelServer> s) {
        answered = true;
        found = s;
    });
    // The probe starts; then the loop is busy elsewhere, its sockets unheard.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    clock.stall(1500ms);
    clock.runDue();
    ASSERT_TRUE(FakeModelServer::processUntil([&] { return answered; }));
    EXPECT_EQ(found, (LocalModelServer { server.apiBase(), "qwen" }));
    EXPECT_EQ(server.modelsRequests(), 1);
}

TEST_F(LocalModelProbeTest, SettingsFromTheEnvironment)
{
    QProcessEnvironment environment;
    LocalModelProbe::Settings settings = LocalModelProbe::settingsFrom(environment);
    EXPECT_EQ(settings.apiBases, LocalModelServer::usualLocalApiBases());
    for (const QUrl &base : settings.apiBases)
        EXPECT_TRUE(LocalModelServer::isLoopback(base)) << base.toString().toStdString();

    environment.insert("ZORVIK_LM_URL", " http://gpu-box.lan:8000 ");
    environment.insert("ZORVIK_LM_MODEL", "qwen2.5:3b");
    settings = LocalModelProbe::settingsFrom(environment);
    EXPECT_EQ(settings.apiBases, QList<QUrl>({ QUrl("http://gpu-box.lan:8000/v1") }));
    EXPECT_EQ(settings.model, "qwen2.5:3b");

    environment.insert("ZORVIK_LM_URL", "file:///etc/passwd");
    EXPECT_TRUE(LocalModelProbe::settingsFrom(environment).apiBases.isEmpty());
}

TEST(LocalModelServer, ApiRootsFromAddresses)
{
    const struct
    {
        const char *address;
        std::optional<QUrl> apiBase;
    } cases[] = {
        { "http://localhost:8080", QUrl("http://localhost:8080/v1") },
        { "http://localhost:8080/", QUrl("http://localhost:8080/v1") },
        { "https://[::1]:1234/v1/", QUrl("https://[::1]:1234/v1") },
        { "http://127.0.0.1:8000/openai/v1", QUrl("http://127.0.0.1:8000/openai/v1") },
        { "localhost:8080", std::nullopt },
        { "ftp://localhost", std::nullopt },
        { "http://user:secret@localhost:8080", std::nullopt },
        { "http://localhost:8080/v1?key=1", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(LocalModelServer::apiBaseFrom(c.address), c.apiBase) << c.address;

    const LocalModelServer server { QUrl("http://127.0.0.1:8080/v1"), "m" };
    EXPECT_EQ(server.modelsUrl(), QUrl("http://127.0.0.1:8080/v1/models"));
    EXPECT_EQ(server.chatUrl(), QUrl("http://127.0.0.1:8080/v1/chat/completions"));
    EXPECT_TRUE(LocalModelServer::isLoopback(QUrl("http://[::1]:80")));
    EXPECT_TRUE(LocalModelServer::isLoopback(QUrl("http://LOCALHOST")));
    EXPECT_FALSE(LocalModelServer::isLoopback(QUrl("http://192.168.1.4")));
}

// The whole road: a server that answers, goes away and comes back, seen
// through the holder as the application builds it.
TEST_F(LocalModelProbeTest, ServerGoingAwayBetweenChecks)
{
    ASSERT_TRUE(server.start());
    const quint16 port = server.port();
    auto *probe = new LocalModelProbe({ { server.apiBase() }, {} }, clock);
    IntelligenceAvailability availability([probe](auto answer) { probe->find(std::move(answer)); },
        [this](const LocalModelServer &found) {
            return std::make_unique<LocalModelIntelligence>(found, clock);
        });
    probe->setParent(&availability);
    ASSERT_TRUE(FakeModelServer::processUntil([&] { return !availability.isRefreshing(); }));
    QPointer<ReminderIntelligence> service = availability.service();
    ASSERT_FALSE(service.isNull());

    availability.refresh();
    ASSERT_TRUE(FakeModelServer::processUntil([&] { return !availability.isRefreshing(); }));
    EXPECT_EQ(availability.service(), service.data());

    server.stop();
    availability.refresh();
    ASSERT_TRUE(FakeModelServer::processUntil([&] { return !availability.isRefreshing(); }));
    EXPECT_EQ(availability.service(), nullptr);

    ASSERT_TRUE(server.start(port));
    availability.refresh();
    ASSERT_TRUE(FakeModelServer::processUntil([&] { return !availability.isRefreshing(); }));
    ASSERT_NE(availability.service(), nullptr);
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::chat(R"({"text":"Well done."})")));
    QObject receiver;
    std::optional<IntelligenceResult<QString>> outcome;
    availability.service()->describe({}, &receiver, [&](auto result) { outcome = result; });
    ASSERT_TRUE(FakeModelServer::processUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->value(), "Well done.");
}

} // namespace
