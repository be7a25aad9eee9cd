/*
 * Sends the three model tasks to a local server's chat endpoint and turns its answers into
 * application values. send() makes a call object that owns the caller's callback and records it
 * weakly in m_calls, so the destructor can cancel whatever still runs. It then posts the chat
 * body, and on the reply it reads the outer chat answer with answerContent() and the task's JSON
 * with the given reader. Anything unreadable ends the call as Failed. prepare() posts a one-token
 * warm-up per task, which stays marked in m_prepared until a real request for that task takes its
 * place.
 */
#include "Services/Intelligence/LocalModelIntelligence.h"

#include "Services/Intelligence/GeneratedAnswer.h"
#include "Services/Intelligence/IntelligencePrompts.h"
#include "Services/Intelligence/JsonText.h"
#include "Services/Intelligence/ModelText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

QByteArray messages(const QString &instructions, const QString &userText)
{
    return JsonText::array({
        JsonText::object(
            { { "role", JsonText::string("system") }, { "content", JsonText::string(instructions) } }),
        JsonText::object({ { "role", JsonText::string("user") }, { "content", JsonText::string(userText) } }),
    });
}

// Trimmed, cut to what a person could type in its field, and cleaned of
// dash punctuation; cut first, so a huge answer costs no more than a short one.
QString trimmedClean(const QString &text, int length)
{
    // Trimmed twice: first so leading blanks don't use up the length, then again because the cut
    // may leave blanks at its end.
    return IntelligencePrompts::withoutDashPunctuation(ModelText::cut(text.trimmed(), length).trimmed());
}

} // namespace

LocalModelIntelligence::LocalModelIntelligence(LocalModelServer server, TimerService &timers, QObject *parent)
    : ReminderIntelligence(parent)
    , m_server(std::move(server))
    , m_client(timers)
{ }

LocalModelIntelligence::~LocalModelIntelligence()
{
    // The list is swapped out before cancelling, because cancelling runs each call's stop and
    // callback, and those could reach m_calls while it is being walked.
    const auto calls = std::exchange(m_calls, {});
    for (const std::weak_ptr<IntelligenceRequest::State> &weak : calls)
        if (const auto call = weak.lock())
            call->cancel();
}

QByteArray LocalModelIntelligence::chatBody(const QString &model, const QString &instructions,
    const QString &prompt, const QString &schemaName, const QByteArray &schema)
{
    // The model reads the schema with the prompt, so it knows what each member
    // means; the server holds the answer to it.
    const QString userText = prompt
        + QStringLiteral("\n\nAnswer with a JSON object that follows this JSON schema:\n")
        + QString::fromUtf8(schema);
    return JsonText::object({
        { "model", JsonText::string(model) },
        { "messages", messages(instructions, userText) },
        { "response_format",
            JsonText::object({
                { "type", JsonText::string("json_schema") },
                { "json_schema",
                    JsonText::object({
                        { "name", JsonText::string(schemaName) },
                        { "strict", JsonText::boolean(true) },
                        { "schema", schema },
                    }) },
            }) },
        { "stream", JsonText::boolean(false) },
    });
}

std::optional<QJsonValue> LocalModelIntelligence::answerContent(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A failure at either level gives nothing, and send() turns that into
    // IntelligenceError::Failed.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonArray choices = document.object().value(QLatin1String("choices")).toArray();
    if (choices.isEmpty())
        return std::nullopt;
    // Only the first choice is read; any others are ignored.
    const QJsonObject choice = choices.first().toObject();
    // Cut off at the token limit: whatever JSON it holds is not the whole answer.
    if (choice.value(QLatin1String("finish_reason")).toString() == QLatin1String("length"))
        return std::nullopt;
    const QJsonValue content
        = choice.value(QLatin1String("message")).toObject().value(QLatin1String("content"));
    if (!content.isString())
        return std::nullopt;
    // The content is itself JSON text, so it is parsed a second time; a valid array or bare value
    // is still refused.
    const QJsonDocument answer = QJsonDocument::fromJson(content.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !answer.isObject())
        return std::nullopt;
    return QJsonValue(answer.object());
}

void LocalModelIntelligence::prepare(IntelligenceTask task)
{
    // A task already warmed and not yet used is not warmed again; send() erases the mark, so the
    // next prepare() for that task warms it again.
    if (m_prepared.count(task) != 0)
        return;
    // One token on the task's instructions: the server loads the model and
    // keeps the instructions' evaluation for the request that follows.
    const QByteArray body = JsonText::object({
        { "model", JsonText::string(m_server.model) },
        { "messages", messages(IntelligencePrompts::instructions(task), QString()) },
        { "max_tokens", JsonText::number(1) },
        { "stream", JsonText::boolean(false) },
    });
    // The warm-up's reply is ignored; only its cancel is kept.
    m_prepared[task]
        = m_client.post(m_server.chatUrl(), body, requestTimeout, [](std::optional<QByteArray>) {});
}

template<typename T>
IntelligenceRequest LocalModelIntelligence::send(IntelligenceTask task, const QString &prompt,
    const QString &schemaName, const QByteArray &schema, QObject *receiver, Done<T> done,
    std::function<std::optional<T>(const QJsonValue &)> read)
{
    // The request takes the task's warm-up mark; a warm-up still under way
    // runs on, it only loads the model.
    m_prepared.erase(task);

    // The call is made before the post so its stop can be attached right after. m_calls holds it
    // weakly and drops expired entries on each send, so it grows only with calls that something
    // still references.
    const auto call = IntelligenceCall<T>::make(receiver, std::move(done));
    m_calls.removeIf([](const std::weak_ptr<IntelligenceRequest::State> &weak) { return weak.expired(); });
    m_calls << call;

    const QByteArray body
        = chatBody(m_server.model, IntelligencePrompts::instructions(task), prompt, schemaName, schema);
    const ModelServerClient::Cancel cancel = m_client.post(m_server.chatUrl(), body, requestTimeout,
        // The exchange keeps the call alive while it runs: callers may drop their handles.
        [call, read = std::move(read)](std::optional<QByteArray> answer) {
            // A missing body gives no content, and like an answer the reader rejects, it ends the
            // call as Failed.
            const std::optional<QJsonValue> content = answer ? answerContent(*answer) : std::nullopt;
            std::optional<T> value = content ? read(*content) : std::nullopt;
            // finish() does nothing once the call has ended, so an answer arriving after a cancel
            // is dropped.
            if (value)
                call->finish(std::move(*value));
            else
                call->finish(IntelligenceError::Failed);
        });
    // finish() runs this stop on every ending, including the ending by this post's own answer.
    call->setStop(cancel);
    // The handle shares the call with the post's callback, so dropping the handle does not stop
    // the request.
    return IntelligenceRequest(call);
}

IntelligenceRequest LocalModelIntelligence::plan(
    const QString &request, QObject *receiver, Done<QList<RawPlanItem>> done)
{
    const QList<ReminderTemplate> &library = ReminderTemplate::library();
    return send<QList<RawPlanItem>>(IntelligenceTask::Plan, IntelligencePrompts::planPrompt(request),
        QStringLiteral("GeneratedPlan"), GeneratedPlan::schema(library), receiver, std::move(done),
        [&library](const QJsonValue &content) -> std::optional<QList<RawPlanItem>> {
            const GeneratedParse<GeneratedPlan> parsed = GeneratedPlan::parse(content, library);
            if (!parsed.value)
                return std::nullopt;
            QList<RawPlanItem> items;
            for (const GeneratedPlanItem &item : parsed.value->items) {
                RawPlanItem raw;
                raw.userWords = ModelText::cut(item.userWords, ModelText::wordsLength);
                // A template id is kept only when the model also says the library has it;
                // otherwise the item stays custom.
                if (item.libraryHasIt && !item.templateID.isEmpty())
                    raw.templateID = item.templateID;
                // The custom title is cut to its field length and cleaned, but unlike the suggest
                // and describe texts it is not trimmed.
                raw.customTitle = IntelligencePrompts::withoutDashPunctuation(
                    ModelText::cut(item.customTitle, ModelText::titleLength));
                // The interval and kind arrive as choice names and are turned into minutes and a
                // reminder kind here.
                raw.customIntervalMinutes = GeneratedChoices::minutes(item.customInterval);
                raw.kind = GeneratedChoices::reminderKind(item.kind);
                items << raw;
            }
            return items;
        });
}

IntelligenceRequest LocalModelIntelligence::suggest(
    const QString &title, QObject *receiver, Done<ReminderSuggestion> done)
{
    return send<ReminderSuggestion>(IntelligenceTask::Suggest, IntelligencePrompts::suggestPrompt(title),
        QStringLiteral("GeneratedSuggestion"), GeneratedSuggestion::schema(), receiver, std::move(done),
        [](const QJsonValue &content) -> std::optional<ReminderSuggestion> {
            const GeneratedParse<GeneratedSuggestion> parsed = GeneratedSuggestion::parse(content);
            if (!parsed.value)
                return std::nullopt;
            ReminderSuggestion suggestion;
            suggestion.note = trimmedClean(parsed.value->note, ModelText::noteLength);
            suggestion.intervalMinutes = GeneratedChoices::minutes(parsed.value->interval);
            suggestion.durationSeconds = GeneratedChoices::seconds(parsed.value->breakLength);
            suggestion.isBreak = parsed.value->isBreak;
            return suggestion;
        });
}

IntelligenceRequest LocalModelIntelligence::describe(
    const StatsFacts &facts, QObject *receiver, Done<QString> done)
{
    return send<QString>(IntelligenceTask::Describe, IntelligencePrompts::describePrompt(facts),
        QStringLiteral("GeneratedSentence"), GeneratedSentence::schema(), receiver, std::move(done),
        [](const QJsonValue &content) -> std::optional<QString> {
            const GeneratedParse<GeneratedSentence> parsed = GeneratedSentence::parse(content);
            if (!parsed.value)
                return std::nullopt;
            // The sentence is trimmed, cut to sentence length and cleaned of dashes like the
            // suggested note.
            return trimmedClean(parsed.value->text, ModelText::sentenceLength);
        });
}
