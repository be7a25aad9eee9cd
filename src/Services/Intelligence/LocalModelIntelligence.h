#pragma once

#include "Platform/TimerService.h"
#include "Services/Intelligence/LocalModelServer.h"
#include "Services/Intelligence/ModelServerClient.h"
#include "Services/Intelligence/ReminderIntelligence.h"

#include <QJsonValue>
#include <QSet>

#include <chrono>
#include <map>

// The language model behind a local server's OpenAI-compatible chat endpoint.
// Each request is one chat of its own: the task's instructions as the system
// message, the prompt (with the answer's schema) as the user message, and the
// answer constrained to that JSON schema and read strictly against it.
class LocalModelIntelligence final : public ReminderIntelligence
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds requestTimeout { 60 };

    LocalModelIntelligence(LocalModelServer server, TimerService &timers, QObject *parent = nullptr);
    // Requests still under way end as cancelled.
    ~LocalModelIntelligence() override;

    const LocalModelServer &server() const { return m_server; }

    void prepare(IntelligenceTask task) override;
    IntelligenceRequest plan(
        const QString &request, QObject *receiver, Done<QList<RawPlanItem>> done) override;
    IntelligenceRequest suggest(
        const QString &title, QObject *receiver, Done<ReminderSuggestion> done) override;
    IntelligenceRequest describe(const StatsFacts &facts, QObject *receiver, Done<QString> done) override;

    // The chat request of one task, as sent.
    static QByteArray chatBody(const QString &model, const QString &instructions, const QString &prompt,
        const QString &schemaName, const QByteArray &schema);
    // The JSON the model wrote in a chat answer; nothing when the answer is
    // not a complete chat answer holding one JSON object.
    static std::optional<QJsonValue> answerContent(const QByteArray &body);

private:
    template<typename T>
    IntelligenceRequest send(IntelligenceTask task, const QString &prompt, const QString &schemaName,
        const QByteArray &schema, QObject *receiver, Done<T> done,
        std::function<std::optional<T>(const QJsonValue &)> read);

    LocalModelServer m_server;
    ModelServerClient m_client;
    // Tasks warmed up and not yet used by a request, with the warm-up's cancel.
    std::map<IntelligenceTask, ModelServerClient::Cancel> m_prepared;
    QList<std::weak_ptr<IntelligenceRequest::State>> m_calls;
};
