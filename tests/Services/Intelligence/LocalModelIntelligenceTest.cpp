/*
 * Drives LocalModelIntelligence against a local fake chat server and a hand-moved clock. Most
 * tests queue scripted answers, start plan, suggest or describe through the fixture's run helper,
 * and check the mapped result, the request body sent, or the error. Timing, cancellation and
 * teardown tests start requests directly, then move the clock or destroy objects to see how the
 * request ends. A parameterised suite feeds malformed or failing answers and expects the Failed
 * error for each. Warm-up tests count the chat requests the server has seen.
 */
#include "Services/Intelligence/LocalModelIntelligence.h"

#include "Services/Intelligence/GeneratedAnswer.h"
#include "Services/Intelligence/IntelligencePrompts.h"
#include "Services/Intelligence/ModelText.h"
#include "Support/FakeModelServer.h"
#include "Support/ManualClock.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Stays empty until the callback delivers, which separates "no answer yet" from any result.
template<typename T> using Outcome = std::optional<IntelligenceResult<T>>;

class LocalModelIntelligenceTest : public testing::Test
{
protected:
    // The server must be listening first, because its apiBase is read when the service is built.
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        intelligence = std::make_unique<LocalModelIntelligence>(
            LocalModelServer { server.apiBase(), "test-model" }, clock);
    }

    // Starts a request and runs the event loop until it ends.
    template<typename T, typename Start> IntelligenceResult<T> run(Start start)
    {
        Outcome<T> outcome;
        // The start lambda receives the completion callback and returns the request handle.
        IntelligenceRequest request
            = start([&outcome](IntelligenceResult<T> result) { outcome = std::move(result); });
        // The callback must never run synchronously inside the starting call; the result has to
        // arrive through the event loop.
        EXPECT_FALSE(outcome) << "answered from inside the call";
        // processUntil returns false when it gives up waiting. The test then fails but still falls
        // through to the cancel below.
        EXPECT_TRUE(FakeModelServer::processUntil([&] { return outcome.has_value(); }));
        // When no answer came, this ends the request so nothing outlives the test. When an answer
        // did come, a later cancel does not call back again.
        request.cancel();
        // If no answer ever arrived, the helper reports the request as cancelled.
        return outcome.value_or(IntelligenceResult<T>::cancelled());
    }
    IntelligenceResult<QList<RawPlanItem>> plan(const QString &request)
    {
        return run<QList<RawPlanItem>>(
            [&](auto done) { return intelligence->plan(request, &receiver, done); });
    }
    IntelligenceResult<ReminderSuggestion> suggest(const QString &title)
    {
        return run<ReminderSuggestion>(
            [&](auto done) { return intelligence->suggest(title, &receiver, done); });
    }
    IntelligenceResult<QString> describe(const StatsFacts &facts)
    {
        return run<QString>([&](auto done) { return intelligence->describe(facts, &receiver, done); });
    }
    bool waitForChatRequests(int count)
    {
        // Counts every chat request the server has seen, warm-ups from prepare included.
        return FakeModelServer::processUntil([&] { return server.chatRequests().size() >= count; });
    }
    // An unparsable body yields an empty object, so the checks that follow fail instead of
    // crashing.
    static const QJsonObject body(const FakeModelServer::Request &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }

    // The service's timeouts run on this clock, so they fire only when a test advances it.
    ManualClock clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
    FakeModelServer server;
    // The context object passed with every request. Destroying it cancels the request, as the
    // GoneReceiver test shows.
    QObject receiver;
    std::unique_ptr<LocalModelIntelligence> intelligence;
};

// Builds one compact JSON plan item with the six members the plan schema uses, ready to be joined
// into an "items" array.
QString item(const QString &words, bool has, const QString &id, const QString &title, const QString &interval,
    const QString &kind)
{
    return QString::fromUtf8(QJsonDocument(
        QJsonObject { { "userWords", words }, { "libraryHasIt", has }, { "templateID", id },
            { "customTitle", title }, { "customInterval", interval },
            { "kind", kind } }).toJson(QJsonDocument::Compact));
}

TEST_F(LocalModelIntelligenceTest, PlanMapsItemsInTheModelsOrder)
{
    // A real library id, so the first item can name a template.
    const QString drink = ReminderTemplate::library().at(1).id;
    // The four items cover a match with a valid id and a non-match with a custom title, whose
    // spaced em dash becomes ", " and whose backticked kind still maps to Private. They also cover
    // a claimed match with an empty id, and an id next to libraryHasIt false. Intervals map to
    // minutes: everyHour 60, every2Hours 120, every30Minutes 30, oncePerDay 480. The last title
    // keeps its unspaced en dash and its trailing space.
    server.queueChatAnswer(FakeModelServer::ok(
        FakeModelServer::chat("{\"items\":[" + item("water please", true, drink, "", "everyHour", "work")
            + "," + item("dance at home", false, "", u"Dance \u2014 break"_s, "every2Hours", "`private`")
            + "," + item("walk", true, "", u"Walk \u2013 stretch"_s, "every30Minutes", "work") + ","
            + item("run", false, drink, u"Walk\u2013run "_s, "oncePerDay", "work") + "]}")));

    const auto result = plan("water please, dance at home");
    ASSERT_TRUE(result.hasValue());
    const QList<RawPlanItem> expected {
        { "water please", drink, "", 60, ReminderKind::Work },
        { "dance at home", std::nullopt, "Dance, break", 120, ReminderKind::Private },
        // A library match without an id, and an id beside "no match", name no template.
        { "walk", std::nullopt, "Walk, stretch", 30, ReminderKind::Work },
        { "run", std::nullopt, u"Walk\u2013run "_s, 480, ReminderKind::Work },
    };
    EXPECT_EQ(result.value(), expected);

    // An empty items array is a successful, empty plan, not an error.
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::chat(R"({"items":[]})")));
    const auto none = plan("nothing");
    ASSERT_TRUE(none.hasValue());
    EXPECT_TRUE(none.value().isEmpty());
}

TEST_F(LocalModelIntelligenceTest, SuggestTrimsAndCleansTheNote)
{
    // The note is trimmed and its spaced em dash becomes ", ". every90Minutes maps to 90 minutes
    // and fiveMinutes to 300 seconds.
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::chat(
        uR"({"note":"  Look away  —  far away.  ","interval":"every90Minutes","breakLength":"fiveMinutes","isBreak":true})"_s)));
    const auto result = suggest("Look away");
    ASSERT_TRUE(result.hasValue());
    EXPECT_EQ(result.value(), (ReminderSuggestion { "Look away, far away.", 90, 300, true }));

    // breakLength "none" yields no break length at all (nullopt), not zero.
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::chat(
        R"({"note":"Have a glass.","interval":"everyHour","breakLength":"none","isBreak":false})")));
    EXPECT_EQ(
        suggest("Drink water").value(), (ReminderSuggestion { "Have a glass.", 60, std::nullopt, false }));
}

TEST_F(LocalModelIntelligenceTest, DescribeTrimsAndCleansTheSentence)
{
    // The surrounding newlines and spaces are trimmed, and the dash is replaced.
    server.queueChatAnswer(
        FakeModelServer::ok(FakeModelServer::chat(uR"({"text":"\n Nice week — keep going. \n"})"_s)));
    const StatsFacts facts { "the last 7 days", "all reminders", 7, 3, 2, 4, {}, {} };
    EXPECT_EQ(describe(facts).value(), "Nice week, keep going.");

    // A whitespace-only sentence becomes an empty string, still a value rather than an error.
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::chat(R"({"text":"   "})")));
    EXPECT_EQ(describe(facts).value(), "");
}

TEST_F(LocalModelIntelligenceTest, RequestsCarryInstructionsPromptAndSchema)
{
    const StatsFacts facts { "today", "Work reminders", 1, 0, 0, 0, {}, {} };
    // The answers are queued in the same order as the three calls that follow.
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::chat(R"({"items":[]})")));
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::chat(
        R"({"note":"n","interval":"everyHour","breakLength":"none","isBreak":false})")));
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::chat(R"({"text":"t"})")));
    plan("stretch every hour");
    suggest("Drink water");
    describe(facts);

    const QList<FakeModelServer::Request> requests = server.chatRequests();
    ASSERT_EQ(requests.size(), 3);
    // For each task, this gives the expected user prompt, response_format name and exact schema
    // bytes.
    const struct
    {
        IntelligenceTask task;
        QString prompt;
        QString name;
        QByteArray schema;
    } expected[] = {
        { IntelligenceTask::Plan, "stretch every hour", "GeneratedPlan",
            GeneratedPlan::schema(ReminderTemplate::library()) },
        { IntelligenceTask::Suggest, "The reminder's title: Drink water", "GeneratedSuggestion",
            GeneratedSuggestion::schema() },
        { IntelligenceTask::Describe, facts.prompt(), "GeneratedSentence", GeneratedSentence::schema() },
    };
    // Each request must be a POST with the model name and stream false. It carries a system
    // message with the task's instructions, then a user message made of the prompt, a blank line
    // and the schema text. It also carries a strict json_schema response format.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].method, "POST");
        const QJsonObject sent = body(requests[i]);
        EXPECT_EQ(sent["model"], "test-model");
        EXPECT_EQ(sent["stream"], false);
        const QJsonArray messages = sent["messages"].toArray();
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages[0]["role"], "system");
        EXPECT_EQ(messages[0]["content"].toString(), IntelligencePrompts::instructions(expected[i].task));
        EXPECT_EQ(messages[1]["role"], "user");
        const QString user = messages[1]["content"].toString();
        EXPECT_TRUE(user.startsWith(expected[i].prompt + "\n\n")) << user.toStdString();
        EXPECT_TRUE(user.endsWith(QString::fromUtf8(expected[i].schema)));
        const QJsonObject format = sent["response_format"].toObject();
        EXPECT_EQ(format["type"], "json_schema");
        EXPECT_EQ(format["json_schema"]["name"], expected[i].name);
        EXPECT_EQ(format["json_schema"]["strict"], true);
        EXPECT_EQ(
            format["json_schema"]["schema"].toObject(), QJsonDocument::fromJson(expected[i].schema).object());
        // The schema is sent as written, members in order.
        EXPECT_TRUE(requests[i].body.contains(expected[i].schema));
    }
    // Each request stands alone: nothing of the first reaches the second.
    EXPECT_FALSE(requests[1].body.contains("stretch every hour"));
}

TEST_F(LocalModelIntelligenceTest, PrepareWarmsATaskOnceUntilARequestUsesIt)
{
    // The repeated prepare for the same task sends nothing while the task is still marked as
    // warmed, so only one request appears.
    intelligence->prepare(IntelligenceTask::Plan);
    intelligence->prepare(IntelligenceTask::Plan);
    ASSERT_TRUE(waitForChatRequests(1));
    const QJsonObject warm = body(server.chatRequests().first());
    // The warm-up asks for a single token with no response format and carries the task's system
    // instructions.
    EXPECT_EQ(warm["max_tokens"], 1);
    EXPECT_FALSE(warm.contains("response_format"));
    EXPECT_EQ(
        warm["messages"][0]["content"].toString(), IntelligencePrompts::instructions(IntelligenceTask::Plan));

    // The warm-up is held by the server; the request runs beside it.
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::chat(R"({"items":[]})")));
    EXPECT_TRUE(plan("x").hasValue());
    // Exactly two requests were sent, so the plan itself sent no extra warm-up.
    EXPECT_EQ(server.chatRequests().size(), 2);

    // The request used the mark: the next prepare warms again.
    intelligence->prepare(IntelligenceTask::Plan);
    // Suggest was never warmed, so it warms as well. Its warm-up is the fourth request, at index
    // 3.
    intelligence->prepare(IntelligenceTask::Suggest);
    ASSERT_TRUE(waitForChatRequests(4));
    EXPECT_EQ(body(server.chatRequests()[3])["messages"][0]["content"].toString(),
        IntelligencePrompts::suggestInstructions());
}

// One failure case: a gtest name and the scripted server answer.
struct BrokenAnswer
{
    const char *name;
    FakeModelServer::Answer answer;
};

class LocalModelIntelligenceFails : public LocalModelIntelligenceTest,
                                    public testing::WithParamInterface<BrokenAnswer>
{
};

TEST_P(LocalModelIntelligenceFails, WithFailed)
{
    // The network layer sends a request again once when the connection drops
    // before any answer: the second try meets the same answer.
    server.queueChatAnswer(GetParam().answer);
    server.queueChatAnswer(GetParam().answer);
    const auto result = suggest("Drink water");
    // Every case must end in the Failed error, not in a value or Cancelled.
    ASSERT_TRUE(result.isError());
    EXPECT_EQ(result.error(), IntelligenceError::Failed);
}

// A suggestion that parses on its own. The cases wrap it, cut it short or send it with a bad
// status or finish reason, so each failure comes from that change.
const QByteArray goodSuggestion
    = R"({"note":"n","interval":"everyHour","breakLength":"none","isBreak":false})";

// The cases are broken JSON and JSON inside a markdown fence, which is not unwrapped. Next come a
// missing member, a wrong type and an interval outside the allowed names, then finish reason
// "length". Then empty or null content, no choices, and an empty or non-JSON body. The last are
// statuses 500 and 404, a 307 redirect that is not followed, and a dropped connection.
INSTANTIATE_TEST_SUITE_P(LocalModelIntelligence, LocalModelIntelligenceFails,
    testing::Values(
        BrokenAnswer { "MalformedJson",
            FakeModelServer::ok(FakeModelServer::chat(R"({"note":"n","interval":"everyHour",)")) },
        BrokenAnswer { "JsonInAFence",
            FakeModelServer::ok(FakeModelServer::chat("```json\n" + goodSuggestion + "\n```")) },
        BrokenAnswer { "MissingMember",
            FakeModelServer::ok(
                FakeModelServer::chat(R"({"note":"n","interval":"everyHour","breakLength":"none"})")) },
        BrokenAnswer { "WrongType",
            FakeModelServer::ok(FakeModelServer::chat(
                R"({"note":"n","interval":"everyHour","breakLength":"none","isBreak":"yes"})")) },
        BrokenAnswer { "OutsideChoices",
            FakeModelServer::ok(FakeModelServer::chat(
                R"({"note":"n","interval":"Every hour","breakLength":"none","isBreak":false})")) },
        BrokenAnswer { "Truncated", FakeModelServer::ok(FakeModelServer::chat(goodSuggestion, "length")) },
        BrokenAnswer { "EmptyContent", FakeModelServer::ok(FakeModelServer::chat("")) },
        BrokenAnswer { "NullContent",
            FakeModelServer::ok(R"({"choices":[{"message":{"role":"assistant","content":null}}]})") },
        BrokenAnswer { "NoChoices", FakeModelServer::ok(R"({"choices":[]})") },
        BrokenAnswer { "EmptyBody", FakeModelServer::ok("") },
        BrokenAnswer { "NotJson", FakeModelServer::ok("<html>busy</html>") },
        BrokenAnswer { "ServerError", FakeModelServer::status(500, FakeModelServer::chat(goodSuggestion)) },
        BrokenAnswer { "NotFound", FakeModelServer::status(404) },
        BrokenAnswer { "Redirect",
            { FakeModelServer::Answer::Kind::Respond, 307, {},
                { "Location: http://203.0.113.7/v1/chat/completions" } } },
        BrokenAnswer { "ConnectionDropped", FakeModelServer::close() }),
    [](const testing::TestParamInfo<BrokenAnswer> &info) { return std::string(info.param.name); });

// A model that writes on and on: each text is cut to what a person could
// type in its field, whole letters and emoji kept, before anyone shows or
// stores it.
TEST_F(LocalModelIntelligenceTest, TextsAreCutToWhatAPersonCouldType)
{
    // Six items with oversized titles and words each come back cut to exactly their ModelText
    // limits.
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::hugePlan(6, 600'000, 20'000)));
    const auto planned = plan("everything");
    ASSERT_TRUE(planned.hasValue());
    ASSERT_EQ(planned.value().size(), 6);
    for (const RawPlanItem &item : planned.value()) {
        EXPECT_EQ(item.customTitle.size(), ModelText::titleLength);
        EXPECT_EQ(item.userWords.size(), ModelText::wordsLength);
    }

    // A note and a sentence millions of characters long come back cut to noteLength and
    // sentenceLength.
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::hugeSuggestion(3'000'000)));
    EXPECT_EQ(suggest("Stretch").value().note.size(), ModelText::noteLength);
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::hugeSentence(3'000'000)));
    EXPECT_EQ(describe({}).value().size(), ModelText::sentenceLength);

    // Counted in letters as a person sees them: an emoji with its skin tone
    // (four code units) or a letter with a combining accent is one.
    const QString thumbs = u"👍🏽"_s;
    const QString accented = u"é"_s;
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::chat("{\"items\":["
        + item(accented.repeated(900), false, "", thumbs.repeated(200), "everyHour", "work") + "]}")));
    const auto graphemes = plan("thumbs up");
    ASSERT_TRUE(graphemes.hasValue());
    // The title is cut at titleLength whole emoji, each kept with its skin tone and never split
    // between code units.
    EXPECT_EQ(graphemes.value().first().customTitle, thumbs.repeated(ModelText::titleLength));
    EXPECT_EQ(graphemes.value().first().userWords, accented.repeated(ModelText::wordsLength));
}

// Six items pass in the test above, while a seventh makes the whole plan fail.
TEST_F(LocalModelIntelligenceTest, PlanWithSevenItemsFails)
{
    QStringList items;
    for (int i = 0; i < 7; ++i)
        items << item("x", false, "", "X", "everyHour", "work");
    server.queueChatAnswer(
        FakeModelServer::ok(FakeModelServer::chat("{\"items\":[" + items.join(',') + "]}")));
    EXPECT_EQ(plan("seven things").error(), IntelligenceError::Failed);
}

TEST_F(LocalModelIntelligenceTest, RefusedConnectionFails)
{
    // With the server stopped the connection is refused, and that too ends as Failed rather than
    // hanging.
    server.stop();
    EXPECT_EQ(describe({}).error(), IntelligenceError::Failed);
}

TEST_F(LocalModelIntelligenceTest, SlowAnswerFailsAfterSixtySeconds)
{
    // The server receives the request and never answers it.
    server.queueChatAnswer(FakeModelServer::hold());
    Outcome<QList<RawPlanItem>> outcome;
    const IntelligenceRequest request
        = intelligence->plan("x", &receiver, [&](auto result) { outcome = result; });
    ASSERT_TRUE(waitForChatRequests(1));
    // At 59 seconds nothing has fired. The extra second fires the timeout inside clock.advance
    // itself, with no event-loop pass needed.
    clock.advance(59s);
    EXPECT_FALSE(outcome);
    EXPECT_TRUE(request.isActive());
    clock.advance(1s);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->error(), IntelligenceError::Failed);
    // A timed-out request is no longer active.
    EXPECT_FALSE(request.isActive());
}

TEST_F(LocalModelIntelligenceTest, CancelEndsTheRequestAsCancelled)
{
    server.queueChatAnswer(FakeModelServer::hold());
    int calls = 0;
    Outcome<QString> outcome;
    IntelligenceRequest request = intelligence->describe({}, &receiver, [&](auto result) {
        ++calls;
        outcome = result;
    });
    ASSERT_TRUE(waitForChatRequests(1));
    // Cancel delivers Cancelled synchronously, before it returns.
    request.cancel();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->isCancelled());
    EXPECT_FALSE(request.isActive());
    // Neither a second cancel nor the timeout answers again, and no timer is left.
    request.cancel();
    clock.advance(61s);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(LocalModelIntelligenceTest, GoneReceiverCancelsWithoutCallingBack)
{
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::chat(R"({"text":"t"})")));
    auto screen = std::make_unique<QObject>();
    bool called = false;
    const IntelligenceRequest request
        = intelligence->describe({}, screen.get(), [&](auto) { called = true; });
    // Destroying the receiver ends the request at once. The callback never runs, even though the
    // queued answer is still on its way.
    screen.reset();
    EXPECT_FALSE(request.isActive());
    // Ten event-loop passes give that answer the chance to arrive and be ignored.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(called);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(LocalModelIntelligenceTest, GoneServiceCancelsItsRequests)
{
    server.queueChatAnswer(FakeModelServer::hold());
    Outcome<ReminderSuggestion> outcome;
    intelligence->suggest("x", &receiver, [&](auto result) { outcome = result; });
    ASSERT_TRUE(waitForChatRequests(1));
    // Destroying the service answers its pending request as Cancelled on the spot and leaves no
    // timer behind.
    intelligence.reset();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->isCancelled());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

} // namespace
